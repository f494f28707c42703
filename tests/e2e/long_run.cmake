# Soak and storm on the real program: a short run in every test run, the full one under the
# label "long" (scripts/soak). Both press global keys and need the one stand-in window.
foreach(kind soak storm)
  zt_add_test(${kind}_e2e_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${kind}_e2e_test.cpp LIBS user32 gdi32 psapi
              LOCK LABELS e2e)
  add_dependencies(${kind}_e2e_test Zelvotap HD-Frontend)
endforeach()
add_test(NAME soak_long_e2e_test COMMAND soak_e2e_test)
set_tests_properties(soak_long_e2e_test PROPERTIES LABELS "e2e;long" TIMEOUT 1200 RESOURCE_LOCK desktop
                     ENVIRONMENT ZT_SOAK_SECONDS=630)
add_test(NAME storm_long_e2e_test COMMAND storm_e2e_test)
set_tests_properties(storm_long_e2e_test PROPERTIES LABELS "e2e;long" TIMEOUT 600 RESOURCE_LOCK desktop
                     ENVIRONMENT ZT_STORM_PRESSES=500)
