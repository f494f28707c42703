zt_add_test(hotkey_registry_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/hotkey_registry_test.cpp
            LIBS zt_hotkey)
zt_add_test(hotkey_poller_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/hotkey_poller_test.cpp
            LIBS zt_hotkey)
zt_add_test(hotkey_scan_equivalence_test
            SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/hotkey_scan_equivalence_test.cpp LIBS zt_hotkey)
