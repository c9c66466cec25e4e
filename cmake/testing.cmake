# GoogleTest from the sources that Debian's googletest package installs, built for the target.
set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

enable_testing()
include(GoogleTest)

# Test programs run under 64-bit Wine in a prefix that belongs to this build tree, never the
# user's own. The wrapper only sets defaults: the test command sets the same variables.
if(CMAKE_HOST_UNIX)
    set(DRIVEICONS_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                    WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()

# A GoogleTest suite run under Wine, one ctest test per GoogleTest test. Discovery runs when
# ctest starts, after the test command has created the prefix: a cold prefix takes longer than any
# sensible discovery timeout. Sources follow the name; then, optionally:
#   LOCK name     what the tests share outside and take turns with (ctest's RESOURCE_LOCK); one
#                 name only: a list does not survive the way to ctest through the discovery
#   PREFIX path   the Wine prefix to run in, instead of the build tree's test prefix
function(add_wine_test_suite name)
    cmake_parse_arguments(PARSE_ARGV 1 suite "" "LOCK;PREFIX" "")
    add_executable(${name} ${suite_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    set(properties TIMEOUT 120)
    if(suite_LOCK)
        list(APPEND properties RESOURCE_LOCK ${suite_LOCK})
    endif()
    if(suite_PREFIX)
        list(APPEND properties ENVIRONMENT "WINEPREFIX=${suite_PREFIX}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                         PROPERTIES ${properties})
endfunction()

# A suite of plain logic, run as one test program: one Wine process for all of its tests, where
# starting one per test would take far longer than the tests themselves. Only for suites whose
# tests share no state of the process (no window, message queue, current folder or registry key
# of their own).
function(add_wine_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 suite "" "" "PROPERTIES")
    add_executable(${name} ${suite_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 ${suite_PROPERTIES})
endfunction()
