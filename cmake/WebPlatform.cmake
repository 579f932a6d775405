# The browser build (emcmake): SDL2, Bullet and SQLite come from FISTFALL_WEB_PREFIX, built by
# scripts/web-deps.sh; OpenAL is emscripten's own (Web Audio); the header-only libraries are
# the system's. Recast/Detour is not available here: engine/navigation/web/ steers on the
# engine's walk grid instead.
set(FISTFALL_WEB_PREFIX "" CACHE PATH "Prefix holding the libraries built by scripts/web-deps.sh")
if(NOT EXISTS "${FISTFALL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "FISTFALL_WEB_PREFIX (${FISTFALL_WEB_PREFIX}) holds no libSDL2.a: run scripts/web-deps.sh")
endif()

# Header-only libraries from /usr/include, each through a folder of its own: the whole of
# /usr/include would hand the compiler the host's C library headers.
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder nlohmann glm CLI stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()
foreach(target nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_headers})
endforeach()
set(STB_INCLUDE_DIR ${web_headers}/stb)

# Every unit, game folders included, sees the compatibility header: the C++ library of this
# emscripten lacks a few C++20 pieces the code uses (see engine/web/StdCompat.h).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine "SHELL:-include ${CMAKE_SOURCE_DIR}/engine/web/StdCompat.h")
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/engine/web/std)
add_compile_definitions(FISTFALL_GLES)
add_link_options(-fexceptions)

# A file under a web/ folder replaces the file of the same name one folder up.
function(fistfall_web_engine_sources variable)
  set(sources ${${variable}})
  foreach(source IN LISTS sources)
    if(source MATCHES "^(.*)/web/([^/]+)$")
      list(REMOVE_ITEM sources "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

function(fistfall_web_engine_libraries target)
  set(prefix ${FISTFALL_WEB_PREFIX})
  target_link_libraries(${target}
    PUBLIC glm::glm nlohmann_json::nlohmann_json
    PRIVATE ${prefix}/lib/libSDL2.a ${prefix}/lib/libBulletDynamics.a
            ${prefix}/lib/libBulletCollision.a ${prefix}/lib/libLinearMath.a
            ${prefix}/lib/libsqlite3.a)
  target_include_directories(${target} SYSTEM PRIVATE ${prefix}/include ${prefix}/include/SDL2
                                                      ${prefix}/include/bullet ${STB_INCLUDE_DIR})
endfunction()

# The page's program: fistfall.js, fistfall.wasm and fistfall.data (fonts), driven by our own
# index.html (web/). No threads: the store commits at frame end (engine/store/web/).
function(fistfall_web_program target)
  set(fonts /usr/share/fonts/truetype/dejavu)
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS ${fonts}/${font})
      message(FATAL_ERROR "${fonts}/${font} is missing: install fonts-dejavu-core")
    endif()
  endforeach()
  set(pre_js ${CMAKE_SOURCE_DIR}/web/pre.js)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
    "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"addRunDependency\",\"removeRunDependency\"]"
    -lopenal -lidbfs.js -lhtml5.js
    "SHELL:--pre-js ${pre_js}"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/data/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/data/fonts/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre_js})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()

# The float-text check (web/tests/FloatTextCheck.cpp), run under Node by the web test.
add_executable(fistfall_float_text_check ${CMAKE_SOURCE_DIR}/web/tests/FloatTextCheck.cpp
                                         ${CMAKE_SOURCE_DIR}/engine/web/StdCompat.cpp)
target_include_directories(fistfall_float_text_check PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(fistfall_float_text_check PRIVATE -sENVIRONMENT=node)
