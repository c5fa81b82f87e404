# Programs cross-built for Windows run here under Wine: CTest and custom commands start them
# through cmake/wine.sh in a prefix of the tests' own, made once by the test wine_prefix_setup,
# which every test that needs Wine requires (game110_add_test adds the requirement).
set(GAME110_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(GAME110_WINE ${PROJECT_SOURCE_DIR}/cmake/wine.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GAME110_WINE} run ${GAME110_WINE_PREFIX})

add_test(NAME wine_prefix_setup COMMAND ${GAME110_WINE} setup ${GAME110_WINE_PREFIX})
set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
add_test(NAME wine_prefix_stop COMMAND ${GAME110_WINE} stop ${GAME110_WINE_PREFIX})
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine)

# game110_wine_tests(TESTS...): the tests run under Wine, once the prefix is made.
function(game110_wine_tests)
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine)
endfunction()
