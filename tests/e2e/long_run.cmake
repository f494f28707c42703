# Soak and storm on the real program: a short run in every test run, the full one under the
# label "long" (scripts/soak). Both press global keys and need the one stand-in window.
foreach(kind soak storm)
  zt_add_test(${kind}_e2e_test SOURCES e2e/${kind}_e2e_test.cpp LIBS user32 gdi32 psapi
              DEPENDS Zelvotap HD-Frontend DESK LABELS e2e)
endforeach()
zt_add_test(soak_long_e2e_test RUNS soak_e2e_test DESK LABELS e2e long TIMEOUT 1200 ENVIRONMENT ZT_SOAK_SECONDS=630)
zt_add_test(storm_long_e2e_test RUNS storm_e2e_test DESK LABELS e2e long TIMEOUT 600 ENVIRONMENT ZT_STORM_PRESSES=500)
