# Runs the unit suites of one test folder in one process and keeps gtest's XML report, from which
# each suite's own entry (SuiteResult.cmake) passes or fails. The entry itself fails only when the
# run ended without a report, a crash or a hang; failed cases fail their suites' entries.
#   cmake -DTEST_PROGRAM=... -DEMULATOR=... -DFILTER=... -DRESULTS=file.xml -P RunFolder.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE ${RESULTS})
get_filename_component(folder ${RESULTS} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
# The program runs under Wine, where drive Z: is the Unix root.
execute_process(COMMAND ${EMULATOR} ${TEST_PROGRAM} --gtest_filter=${FILTER} --gtest_output=xml:Z:${RESULTS}
                RESULT_VARIABLE status)
if(NOT EXISTS ${RESULTS})
    message(FATAL_ERROR "the test program ended (${status}) before it wrote its report")
endif()
