# The stand-in and the screen: the target driven alone, and the pictures read back from the screen.
# The stand-in target HD-Frontend.exe, driven as a separate process.
zt_add_test(demo_test SOURCES e2e/demo_test.cpp DEPENDS HD-Frontend DESK LABELS e2e)
# Screenshots of the skin library at work, checked against each skin's colours and saved as BMP
# pictures into skin-shots/ of the build folder for people to look at.
zt_add_test(skin_paint_shots_test SOURCES e2e/skin_paint_shots_test.cpp LIBS zt_skinfile zt_app zt_test_icon_res DEPENDS SkinH_EL DESK)
# The real program with its built-in skin, read from the screen; its pictures join the others.
zt_add_test(skin_paint_app_test SOURCES e2e/skin_paint_app_test.cpp LIBS zt_skinfile DEPENDS Zelvotap DESK
            LABELS e2e)
# The picture README shows is what the build draws: scripts/make-picture --check makes it anew
# with readme_picture (tests/programs) and compares the pixels (under Wine 8 only; skipped elsewhere).
zt_add_test(readme_picture_test RUNS readme_picture DESK WRAPPER scripts/make-picture --check
            LABELS e2e TIMEOUT 120 SKIP_RETURN_CODE 77)
