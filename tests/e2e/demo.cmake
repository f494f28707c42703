# The stand-in target HD-Frontend.exe, driven as a separate process.
zt_add_test(demo_test SOURCES e2e/demo_test.cpp DEPENDS HD-Frontend DESK LABELS e2e)
