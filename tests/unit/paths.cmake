# UTF-16 paths of the program's folder.
zt_add_test(wide_path_test SOURCES unit/wide_path_test.cpp LIBS zt_runtime)
