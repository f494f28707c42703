# The skin file reader, and the shipped skins read from the source tree.
zt_add_test(skin_file_test SOURCES unit/skin_file_test.cpp LIBS zt_skinfile)
