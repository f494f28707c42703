# The house: no include (or compiled-in source) points up from a folder to one above it.
add_test(NAME layers_check COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                                   -P ${CMAKE_SOURCE_DIR}/cmake/check-layers.cmake)
