# Runs the unit suites of one test folder in one process and keeps gtest's XML report, from which
# each suite's own entry (SuiteResult.cmake) passes or fails. The entry itself fails only when the
# run ended without a report, a crash or a hang; failed cases fail their suites' entries.
#   cmake -DTEST_PROGRAM=... -DEMULATOR=... -DFILTER=... -DRESULTS=file.xml -P RunFolder.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE ${RESULTS})
get_filename_component(folder ${RESULTS} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
# The program runs under Wine, where drive Z: is the Unix root. Now and then, while the session's
# wineserver is still busy starting the first programs, Wine gives up at once without a word and
# the tests never ran: such a start, ended within a second and with no report, is tried once more.
# A run that got further and left no report crashed or hung, and fails.
foreach(attempt 1 2)
    string(TIMESTAMP started "%s")
    execute_process(COMMAND ${EMULATOR} ${TEST_PROGRAM} --gtest_filter=${FILTER} --gtest_output=xml:Z:${RESULTS}
                    RESULT_VARIABLE status)
    string(TIMESTAMP ended "%s")
    math(EXPR seconds "${ended} - ${started}")
    if(EXISTS ${RESULTS} OR seconds GREATER 1)
        break()
    endif()
    message("the test program ended (${status}) at once, before it ran a test")
endforeach()
if(NOT EXISTS ${RESULTS})
    message(FATAL_ERROR "the test program ended (${status}) before it wrote its report")
endif()
