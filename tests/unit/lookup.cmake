# Opens windows from its command line; the lookup tests run copies of it under other names.
add_executable(window_owner WIN32 ${CMAKE_SOURCE_DIR}/tests/programs/window_owner.cpp)

zt_add_test(title_match_test SOURCES ${CMAKE_SOURCE_DIR}/tests/unit/title_match_test.cpp LIBS zt_lookup)
zt_add_test(process_snapshot_test SOURCES ${CMAKE_SOURCE_DIR}/tests/unit/process_snapshot_test.cpp
            LIBS zt_lookup)
zt_add_test(window_list_test SOURCES ${CMAKE_SOURCE_DIR}/tests/unit/window_list_test.cpp LIBS zt_lookup)
zt_add_test(window_lookup_test SOURCES ${CMAKE_SOURCE_DIR}/tests/unit/window_lookup_test.cpp
            LIBS zt_lookup)
add_dependencies(process_snapshot_test window_owner)
add_dependencies(window_lookup_test window_owner)
