# The stand-in target HD-Frontend.exe, driven as a separate process.
zt_add_test(demo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_test.cpp LOCK LABELS e2e)
if(TARGET HD-Frontend)
  add_dependencies(demo_test HD-Frontend)
endif()
