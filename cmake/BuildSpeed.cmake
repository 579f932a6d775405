# Build speed. Every source of a target parses the same library headers (the standard library,
# glm, and for some the JSON library and GoogleTest); precompiling them once per target halves
# the front-end work. Only library headers are precompiled, so a source still has to include
# the project headers it uses. lld links the large test and benchmark programs several times
# faster than the default linker.
option(FISTFALL_PCH "Precompile the library headers of each target (quicker builds)" ON)

set(FISTFALL_PCH_STD
  <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <string>
  <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# ccache caches sources built on a precompiled header only with these settings.
if(FISTFALL_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
                                  ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# `extra`: further library headers the target's sources use widely.
function(fistfall_precompile target)
  if(NOT FISTFALL_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${FISTFALL_PCH_STD} ${ARGN})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld FISTFALL_HAS_LLD)
if(FISTFALL_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()


# Unity builds: a target's sources compiled `size` at a time in one compiler run, so the headers
# they share and the templates they instantiate (the standard containers, JSON reading,
# GoogleTest) are compiled once per batch rather than once per source. The game folders stay one
# source per compile, so a touched gameplay file rebuilds on its own in seconds. Sources of one
# batch share a translation unit: helpers in anonymous namespaces need names of their own.
option(FISTFALL_UNITY "Compile the engine, content, program and test sources in batches (quicker clean builds)" ON)
function(fistfall_unity target size)
  if(FISTFALL_UNITY AND NOT EMSCRIPTEN)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
    # GCC takes a batched source for a header and warns when a type with linkage (a test of
    # TEST_F) derives from one in the source's anonymous namespace, as it would rightly in a header.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
