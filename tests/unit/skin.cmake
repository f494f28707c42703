# Deploying the skin library and attaching built-in skins.
zt_add_test(skin_attach_test SOURCES unit/skin_attach_test.cpp LIBS zt_skin)
zt_embed_skin_data(skin_attach_test)
