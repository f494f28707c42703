# The subsystems under the program: the shared services, the window lookup, the background
# clicks and the hotkeys.
# What every subsystem shares: the handle owners, texts, paths and fonts at the edge to Windows.
zt_add_test(handles_test SOURCES unit/handles_test.cpp LIBS zt_runtime gdi32)
zt_add_test(wide_text_test SOURCES unit/wide_text_test.cpp LIBS zt_runtime)
zt_add_test(wide_path_test SOURCES unit/wide_path_test.cpp LIBS zt_runtime)
zt_add_test(font_face_test SOURCES unit/font_face_test.cpp LIBS zt_runtime)
# The test framework itself: no thread of its own that a test program could end with.
zt_add_test(gtest_threads_test SOURCES unit/gtest_threads_test.cpp LIBS zt_runtime)
zt_add_test(title_match_test SOURCES unit/title_match_test.cpp LIBS zt_lookup)
zt_add_test(process_snapshot_test SOURCES unit/process_snapshot_test.cpp LIBS zt_lookup DEPENDS window_owner)
# The visible top-level windows in their order: no other test's windows among them.
zt_add_test(window_list_test SOURCES unit/window_list_test.cpp LIBS zt_lookup DESK)
zt_add_test(window_lookup_test SOURCES unit/window_lookup_test.cpp LIBS zt_lookup DEPENDS window_owner DESK)
# Moves the real pointer.
zt_add_test(background_click_test SOURCES unit/background_click_test.cpp LIBS zt_input DESK)
foreach(t hotkey_registry_test hotkey_poller_test hotkey_scan_equivalence_test)
  zt_add_test(${t} SOURCES unit/${t}.cpp LIBS zt_hotkey)
endforeach()
