# What every subsystem shares: the handle owners, texts, paths and fonts at the edge to Windows.
zt_add_test(handles_test SOURCES unit/handles_test.cpp LIBS zt_runtime gdi32)
zt_add_test(wide_text_test SOURCES unit/wide_text_test.cpp LIBS zt_runtime)
zt_add_test(wide_path_test SOURCES unit/wide_path_test.cpp LIBS zt_runtime)
zt_add_test(font_face_test SOURCES unit/font_face_test.cpp LIBS zt_runtime)
# The test framework itself: no thread of its own that a test program could end with.
zt_add_test(gtest_threads_test SOURCES unit/gtest_threads_test.cpp LIBS zt_runtime)
