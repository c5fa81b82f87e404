# Our own code builds with every common warning. The presets make a warning fail the build
# (CMAKE_COMPILE_WARNING_AS_ERROR); a build of one's own with a newer compiler is not
# stopped by a warning that compiler adds.
function(game110_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
