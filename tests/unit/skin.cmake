# Deploying the skin library and attaching built-in skins.
zt_add_test(skin_attach_test SOURCES unit/skin_attach_test.cpp LIBS zt_skin)
zt_embed_skin_data(skin_attach_test)
# The skin file reader, and the shipped skins read from the source tree.
zt_add_test(skin_file_test SOURCES unit/skin_file_test.cpp LIBS zt_skinfile)
# The skin library, SkinH_EL.dll, loaded from bin/ as the program loads it.
# A process keeps the skin it attached, so the rejection cases run in a process of their own.
# It takes the foreground and reads the screen.
zt_add_test(skinlib_attach_test SOURCES unit/skinlib_attach_test.cpp LIBS zt_skinfile zt_app zt_test_icon_res DEPENDS SkinH_EL DESK)
# Moves the real pointer and reads the screen.
zt_add_test(skinlib_paint_test SOURCES unit/skinlib_paint_test.cpp LIBS zt_skinfile zt_app zt_test_icon_res DEPENDS SkinH_EL DESK)
zt_add_test(skinlib_caption_text_test SOURCES unit/skinlib_caption_text_test.cpp)
# The library linked in, with its calls to the system answered by the test. Takes the
# foreground and reads the screen.
zt_add_test(skinlib_system_test SOURCES unit/skinlib_system_test.cpp LIBS zt_skinlib_linked zt_app zt_test_icon_res DESK)
# The caption band of a message box and of its frame, and the title in any caption font, at
# 96, 144 and 192 DPI: each scale a session of its own (display_scale.sh). The program declares
# the DPI awareness the real one declares.
zt_add_test(skinlib_caption_band_test SOURCES unit/skinlib_caption_band_test.cpp
            LIBS zt_skinfile zt_app zt_test_icon_res zt_test_manifest_res DEPENDS SkinH_EL DESK WRAPPER tests/e2e/display_scale.sh TIMEOUT 600)
