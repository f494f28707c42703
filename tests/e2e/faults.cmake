# The real program when its surroundings fail: target gone, huge paste, planted user32.dll,
# and a program folder that cannot be written.
zt_add_test(faults_e2e_test SOURCES e2e/faults_e2e_test.cpp LIBS user32 gdi32 psapi
            DEPENDS Zelvotap HD-Frontend planted_user32 DESK SHARDS 3 LABELS e2e)
# The read-only folder is made by a shell script (a bind mount) around the Windows side; its
# error box takes the focus.
zt_add_test(readonly_folder_e2e_test SOURCES e2e/readonly_folder_e2e_test.cpp LIBS user32
            DEPENDS Zelvotap planted_skinlib DESK WRAPPER tests/e2e/readonly_folder.sh LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)
