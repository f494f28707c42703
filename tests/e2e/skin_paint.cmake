# Screenshots of the skin library at work, checked against each skin's colours and saved as BMP
# pictures into skin-shots/ of the build folder for people to look at.
zt_add_test(skin_paint_shots_test SOURCES e2e/skin_paint_shots_test.cpp LIBS zt_skinfile DEPENDS SkinH_EL DESK)
# The real program with its built-in skin, read from the screen; its pictures join the others.
zt_add_test(skin_paint_app_test SOURCES e2e/skin_paint_app_test.cpp LIBS zt_skinfile DEPENDS Zelvotap DESK
            LABELS e2e)
