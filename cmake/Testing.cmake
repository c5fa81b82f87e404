# GoogleTest is looked for only when the tests are built. A cross build compiles it from
# Debian's sources (libgtest-dev) with the cross compiler, since the installed libraries are
# the build machine's.
if(GAME110_BUILD_TESTS AND CMAKE_CROSSCOMPILING)
  set(BUILD_GMOCK OFF CACHE BOOL "")
  set(INSTALL_GTEST OFF CACHE BOOL "")
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # It names its libraries GTest::gtest and GTest::gtest_main, as the installed ones are.
elseif(GAME110_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

# game110_add_test(NAME SOURCES... [LIBS libs...] [LABELS labels...] [ENV vars...])
# Builds one GoogleTest program from the sources and registers it with CTest as one test of
# its own name, run whole in the environment given: its cases share one process, since
# starting a process for each case cost more than most of them take, twice as much under the
# sanitizers. Tests labelled "slow" take more than a few seconds; they run in CI all the same,
# started first so that they do not end a run alone.
function(game110_add_test name)
  if(NOT GAME110_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 T "" "" "SOURCES;LIBS;LABELS;ENV")
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  game110_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  if(COMMAND game110_wine_tests)
    game110_wine_tests(${name})
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
  if("slow" IN_LIST T_LABELS)
    set_tests_properties(${name} PROPERTIES COST 100)
  endif()
  if(T_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENV}")
  endif()
endfunction()
