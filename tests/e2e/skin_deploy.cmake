# The real program writing and binding its skin library.
zt_add_test(skin_deploy_e2e_test SOURCES e2e/skin_deploy_e2e_test.cpp LIBS user32 psapi
            DEPENDS Zelvotap SkinH_EL planted_user32 DESK)
