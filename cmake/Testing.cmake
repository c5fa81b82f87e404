# GoogleTest is looked for only when the tests are built.
if(GAME110_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# game110_add_test(NAME SOURCES... [LIBS libs...] [LABELS labels...] [ENV vars...]
#                  [PREFIX prefix])
# Builds one GoogleTest program from the sources and registers each of its tests with CTest,
# its name led by the prefix when one is given (programs built from the same tests, run in
# different environments). Tests labelled "slow" take more than a few seconds; they run in
# CI all the same.
function(game110_add_test name)
  if(NOT GAME110_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 T "" "PREFIX" "SOURCES;LIBS;LABELS;ENV")
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  game110_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set(props)
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if(T_ENV)
    # The test program runs under "cmake -E env VAR=VALUE...", both when its tests are
    # listed and when they run: gtest_discover_tests would split an ENVIRONMENT property
    # of several variables into separate property names.
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${T_ENV}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${T_PREFIX}" PROPERTIES ${props})
endfunction()
