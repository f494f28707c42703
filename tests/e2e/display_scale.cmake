# The real program at 96, 120, 144 and 192 DPI. The cases change the Wine prefix's LogPixels, which
# the desk's own prefix allows; the script takes the scale out of it again before and after.
# The test program declares the DPI awareness the real one declares.
zt_add_test(display_scale_e2e_test SOURCES e2e/display_scale_e2e_test.cpp
            LIBS zt_app zt_skinfile zt_test_manifest_res user32 gdi32 advapi32
            DEPENDS Zelvotap HD-Frontend SkinH_EL label_probe DESK WRAPPER tests/e2e/display_scale.sh
            LABELS e2e TIMEOUT 600)
