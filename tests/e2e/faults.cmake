# The real program when its surroundings fail: target gone, huge paste, planted user32.dll,
# and a program folder that cannot be written.
zt_add_test(faults_e2e_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/faults_e2e_test.cpp LIBS user32 gdi32 psapi LOCK
            LABELS e2e)
add_dependencies(faults_e2e_test Zelvotap HD-Frontend planted_user32)

# The read-only folder is made by a shell script (a bind mount) around the Windows side.
add_executable(readonly_folder_e2e_test ${CMAKE_CURRENT_LIST_DIR}/readonly_folder_e2e_test.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
target_link_libraries(readonly_folder_e2e_test PRIVATE zt_test_support gmock gtest user32)
add_dependencies(readonly_folder_e2e_test Zelvotap planted_skinlib)
add_test(NAME readonly_folder_e2e_test
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/readonly_folder.sh ${CMAKE_BINARY_DIR}/bin
                 ${CMAKE_SOURCE_DIR}/scripts/wine-exec)
# Its error box takes the focus: kept apart from tests that type, like the others here.
set_tests_properties(readonly_folder_e2e_test PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120
                     RESOURCE_LOCK desktop)
