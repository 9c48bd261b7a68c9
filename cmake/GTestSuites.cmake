# Run by quillory_tests after a test executable is built (cmake -P): lists its tests and writes a
# CTest file with one test per suite, "<suite>" running "--gtest_filter=<suite>.*".
# Inputs: TEST_EXECUTABLE, TEST_WORKING_DIR, TEST_TIMEOUT, CTEST_FILE.
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${TEST_WORKING_DIR}"
                TIMEOUT 600
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Can't list the tests of ${TEST_EXECUTABLE} (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
# Its count of cases is a suite's cost: without the times of an earlier run, CTest starts the
# costliest first, so that no long one is left for the end.
set(content "")
set(suite "")
macro(add_suite)
  if(NOT suite STREQUAL "" AND NOT suite MATCHES "^DISABLED_|/DISABLED_" AND cases GREATER 0)
    string(APPEND content
           "add_test([==[${suite}]==] \"${TEST_EXECUTABLE}\" [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY \"${TEST_WORKING_DIR}\""
           " TIMEOUT ${TEST_TIMEOUT} COST ${cases})\n")
  endif()
endmacro()
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends with its point (and maybe a comment); its
  # cases follow, indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(next "${CMAKE_MATCH_1}")
    add_suite()
    set(suite "${next}")
    set(cases 0)
  elseif(line MATCHES "^  [^ ]" AND NOT line MATCHES "^  DISABLED_")
    math(EXPR cases "${cases} + 1")
  endif()
endforeach()
add_suite()
file(WRITE "${CTEST_FILE}" "${content}")
