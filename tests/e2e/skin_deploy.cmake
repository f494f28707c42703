# The real program writing and binding its skin library.
zt_add_test(skin_deploy_e2e_test SOURCES e2e/skin_deploy_e2e_test.cpp LIBS user32 psapi LOCK)
add_dependencies(skin_deploy_e2e_test Zelvotap SkinH_EL planted_user32)
target_compile_definitions(skin_deploy_e2e_test PRIVATE ZT_SHOTS_DIR="${CMAKE_BINARY_DIR}/skin-shots")
