# Fuzz targets for clang's libFuzzer, built only in the fuzz preset (clang, GAME110_BUILD_FUZZERS).
#
# game110_add_fuzzer(NAME SOURCES... LIBS... CORPUS dir RUNS n)
# Builds NAME from sources that define LLVMFuzzerTestOneInput and registers a CTest test that
# runs it n times from the corpus kept in the repository (new inputs go to a temporary folder,
# so the kept corpus stays small). scripts/fuzz runs the long campaigns. The target "fuzzers"
# builds every fuzz target and nothing else.
if(GAME110_BUILD_FUZZERS)
  add_custom_target(fuzzers)
endif()

function(game110_add_fuzzer name)
  if(NOT GAME110_BUILD_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 F "" "CORPUS;RUNS" "SOURCES;LIBS")
  add_executable(${name} ${F_SOURCES})
  game110_warnings(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  add_dependencies(fuzzers ${name})
  add_test(NAME ${name}_short
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/run_fuzzer.sh $<TARGET_FILE:${name}> ${F_CORPUS} ${F_RUNS})
  set_tests_properties(${name}_short PROPERTIES LABELS fuzz)
endfunction()
