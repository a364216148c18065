# Registers the test program's cases with ctest by name, so that a failure names what failed and
# `ctest -L chrome` runs one folder's tests.
#
# The cases are read from the sources: every TEST, TEST_F and TEST_P line; each is labelled with the
# folder of its file.
#   - The unit suites of a folder run in two processes named after the folder ("chrome-shard0",
#     "chrome-shard1"), each with half of its suites, which write gtest's XML reports; each suite
#     is an entry of its own ("chrome/TabBarTest") that passes or fails, with its failure
#     messages, by those reports. (A process per suite would spend more on starting Wine
#     processes than on the tests.) The folders run in parallel.
#   - Suites named EndToEnd* start real program instances or drive windows on the screen. A suite or
#     a case listed in DESKTOP_ALONE takes the foreground, the keyboard focus or the pointer, or talks
#     to whichever program instance answers, and runs on a desktop of its own, one entry per
#     suite (or per listed case). Every other end-to-end case is an entry of its own and runs in
#     parallel, each program instance from a scratch folder of its own.
#   - A suite listed in NEW_SESSION runs each of its cases in a Wine session of its own: a new
#     wineserver on a desktop no other test uses.
#   - A suite listed in HEAP_CHECKED is an entry of its own, run with the heap's free checking on.
#   - Suites named *BothEngines* run once more against Wine's own control ("system/...").
#   - The entry "registration" fails when the test program holds a suite this scan did not see.

set(DESKTOP_ALONE
    # the keyboard focus of windows in the test process
    EndToEndAddressBox EndToEndCommandEdit EndToEndExplorerFocus EndToEndMessageLoop
    # the common file dialogs of the test process
    EndToEndCommandDialogs
    # the one pointer of the display; menus and the add-to-favorites pop-up, which close when their
    # window loses the foreground
    EndToEndAddFavoriteDialog EndToEndFavorites EndToEndHoverTest EndToEndMenuBarTest EndToEndPopup EndToEndPopupNotice
    EndToEndTabDragTest EndToEndTabList EndToEndSidebar EndToEndFavoritesPane EndToEndOrganizeDialog
    # drags of a second program, with the pointer and the foreground
    EndToEndPageDrop
    # what the screen shows of the program's bars, which no other window may cover
    EndToEndSiteJobs
    # single-instance hand-over finds any window of the program's class; the foreground
    EndToEndHandOver EndToEndStart.TwinStartsInSingleInstanceModeGiveOneWindow EndToEndMainWindow.ASecondStartNavigatesTheFirstThroughItsAddressEdit
    EndToEndMainWindow.TheAddressEditGetsTheFocusBackAfterDeactivation
    # a DDE client connects to whichever instance answers the service name
    EndToEndMainWindowDde
    # a COM client of InternetExplorer.Application reaches whichever instance registered the class;
    # the registry's default-browser keys and the program folder's settings file are the suite's
    EndToEndDefaultBrowser EndToEndPreferences
    # the installer looks for any window of the program's class; the installed program takes the
    # foreground
    EndToEndPackage)

# A program instance killed in a wineserver's life (by a test, or by its own crash) leaves its class
# object registered with that wineserver's COM for good, and a script's
# CreateObject("InternetExplorer.Application") fails from then on: the script cases must not share a
# wineserver with any test that may kill an instance, nor with each other.
set(NEW_SESSION EndToEndScriptAutomation)

# Suites that run with the heap's free checking on (Wine fills freed blocks and checks the heap),
# as entries of their own: a call through a released object then faults every time instead of
# when the freed block happens to be reused. They keep node objects across moves in MSXML.
set(HEAP_CHECKED MoveNode FavoriteTree OrganizeDialog)

set(FOLDER_SHARDS 2)

# Tests that need a desktop to themselves take turns on the harness session's extra desktops
# (tools/wine: QUILLFEN_DESKTOP), each a wineserver and an Xvfb apart from the rest of the suite,
# handed out in turn.
# As many as tools/wine starts (desktops=), the last of them kept for NEW_SESSION.
set(ALONE_DESKTOPS 3)
set(NEW_SESSION_DESKTOP 4)
set_property(GLOBAL PROPERTY quillfen_next_desktop 1)
function(quillfen_alone_on_a_desktop name environment)
    get_property(desktop GLOBAL PROPERTY quillfen_next_desktop)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${environment};QUILLFEN_DESKTOP=${desktop}" RESOURCE_LOCK desktop${desktop})
    math(EXPR desktop "${desktop} % ${ALONE_DESKTOPS} + 1")
    set_property(GLOBAL PROPERTY quillfen_next_desktop ${desktop})
endfunction()

function(quillfen_suite_filter suite out)
    set(${out} "${suite}.*:*/${suite}.*" PARENT_SCOPE)
endfunction()

function(quillfen_register_tests test_target environment)
    get_target_property(sources ${test_target} SOURCES)
    set(suites)
    set(folders)
    set(results ${CMAKE_BINARY_DIR}/test-results)
    foreach(source ${sources})
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(source ${source} ABSOLUTE)
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/tests ${source})
        get_filename_component(folder ${relative} DIRECTORY)
        # The stand-in engine's tests (tests/standin/tests/) are labelled standin.
        string(REGEX REPLACE "/tests$" "" folder "${folder}")
        if(folder STREQUAL "")
            set(folder harness)
        endif()
        file(STRINGS ${source} lines REGEX "^TEST(_F|_P)?\\([A-Za-z0-9_]+, *[A-Za-z0-9_]+")
        foreach(line IN LISTS lines)
            string(REGEX MATCH "^TEST(_F|_P)?\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+)" matched "${line}")
            set(suite ${CMAKE_MATCH_2})
            set(case ${CMAKE_MATCH_3})
            if(suite MATCHES "^EndToEnd" AND NOT suite IN_LIST DESKTOP_ALONE)
                set(name ${folder}/${suite}.${case})
                add_test(NAME ${name} COMMAND ${test_target} --gtest_filter=${suite}.${case})
                set_tests_properties(${name} PROPERTIES
                    ENVIRONMENT "${environment}" LABELS "${folder};end_to_end" TIMEOUT 300)
                if("${suite}.${case}" IN_LIST DESKTOP_ALONE)
                    quillfen_alone_on_a_desktop(${name} "${environment}")
                elseif(suite IN_LIST NEW_SESSION)
                    set_tests_properties(${name} PROPERTIES
                        ENVIRONMENT "${environment};QUILLFEN_DESKTOP=${NEW_SESSION_DESKTOP};QUILLFEN_NEW_SESSION=1"
                        RESOURCE_LOCK desktop${NEW_SESSION_DESKTOP})
                endif()
            elseif(suite MATCHES "^EndToEnd" AND NOT suite IN_LIST suites)
                set(name ${folder}/${suite})
                quillfen_suite_filter(${suite} filter)
                add_test(NAME ${name} COMMAND ${test_target} --gtest_filter=${filter})
                set_tests_properties(${name} PROPERTIES LABELS "${folder};end_to_end" TIMEOUT 600)
                quillfen_alone_on_a_desktop(${name} "${environment}")
            elseif(suite IN_LIST HEAP_CHECKED AND NOT suite IN_LIST suites)
                set(name ${folder}/${suite})
                quillfen_suite_filter(${suite} filter)
                add_test(NAME ${name} COMMAND ${test_target} --gtest_filter=${filter})
                set_tests_properties(${name} PROPERTIES
                    ENVIRONMENT "${environment};WINEDEBUG=warn+heap" LABELS ${folder} TIMEOUT 300)
            elseif(NOT suite IN_LIST suites)
                set(name ${folder}/${suite})
                add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DRESULTS=${results}/${folder} -DSHARDS=${FOLDER_SHARDS}
                         -DSUITE=${suite} -DFOLDER=${folder} -P ${CMAKE_SOURCE_DIR}/tests/SuiteResult.cmake)
                set_tests_properties(${name} PROPERTIES LABELS ${folder} FIXTURES_REQUIRED ${folder}_run)
                quillfen_suite_filter(${suite} filter)
                list(APPEND folders ${folder})
                # Whole suites are handed to the folder's runs in turn: the cases of a suite may
                # build on what the ones before them left.
                list(LENGTH filters_${folder} count)
                math(EXPR shard "${count} % ${FOLDER_SHARDS}")
                list(APPEND filters_${folder} ${filter})
                list(APPEND filters_${folder}_${shard} ${filter})
                if(suite MATCHES "BothEngines")
                    add_test(NAME system/${name} COMMAND ${test_target} --gtest_filter=${filter})
                    set_tests_properties(system/${name} PROPERTIES
                        ENVIRONMENT "ENGINE=system" LABELS "${folder};system" TIMEOUT 300)
                endif()
            endif()
            list(APPEND suites ${suite})
        endforeach()
    endforeach()

    # Each folder's suites are split over two runs, so that one slow suite does not hold up the
    # rest of its folder.
    list(REMOVE_DUPLICATES folders)
    math(EXPR last_shard "${FOLDER_SHARDS} - 1")
    foreach(folder ${folders})
        foreach(shard RANGE ${last_shard})
            # A folder with a single suite gives its second run a filter that matches nothing.
            set(filter "${filters_${folder}_${shard}}")
            if(filter STREQUAL "")
                set(filter "-*")
            endif()
            string(REPLACE ";" ":" filter "${filter}")
            set(name ${folder}-shard${shard})
            add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DTEST_PROGRAM=$<TARGET_FILE:${test_target}>
                     -DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR} -DFILTER=${filter}
                     -DRESULTS=${results}/${folder}-${shard}.xml -P ${CMAKE_SOURCE_DIR}/tests/RunFolder.cmake)
            set_tests_properties(${name} PROPERTIES
                ENVIRONMENT "${environment}"
                LABELS ${folder} FIXTURES_SETUP ${folder}_run TIMEOUT 600)
        endforeach()
    endforeach()

    list(REMOVE_DUPLICATES suites)
    string(REPLACE ";" "\n" suite_lines "${suites}")
    file(WRITE ${CMAKE_BINARY_DIR}/registered_suites.txt "${suite_lines}\n")
    add_test(NAME registration COMMAND ${CMAKE_COMMAND} -DTEST_PROGRAM=$<TARGET_FILE:${test_target}>
             -DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR} -DREGISTERED=${CMAKE_BINARY_DIR}/registered_suites.txt
             -P ${CMAKE_SOURCE_DIR}/tests/CheckRegistration.cmake)
    set_tests_properties(registration PROPERTIES LABELS harness TIMEOUT 120)
endfunction()
