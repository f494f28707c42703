zt_add_test(skin_file_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_file_test.cpp LIBS zt_skinfile)
# The shipped skins are read from the source tree (Wine maps Z: to /).
target_compile_definitions(skin_file_test PRIVATE ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
