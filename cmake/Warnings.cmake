# Our own code builds with every common warning, and a warning fails the build.
function(game110_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
