# Project-wide compiler flags: warnings everywhere, errors and sanitizers on request.
if(FISTFALL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(fistfall_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(FISTFALL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
