# The real program, started from a folder of its own, driven as a user drives it.
zt_add_test(app_e2e_test SOURCES e2e/app_e2e_test.cpp LIBS user32 gdi32 DEPENDS Zelvotap DESK)
# The launch notice into every kind of mapping a starter may have made under its name.
zt_add_test(launch_notice_e2e_test SOURCES e2e/launch_notice_e2e_test.cpp LIBS user32 DEPENDS Zelvotap DESK)
# A click run of the real program into the one stand-in window, with real key presses and clicks.
zt_add_test(click_e2e_test SOURCES e2e/click_e2e_test.cpp LIBS user32 gdi32 DEPENDS Zelvotap HD-Frontend DESK
            LABELS e2e)
# F9 and F10 pressed for real: global keys and the one stand-in window. Two groups side by side:
# the runs they start and stop, and the key presses that must not act (a modifier held, F9 held).
zt_add_test(hotkey_e2e_test SOURCES e2e/hotkey_e2e_test.cpp LIBS user32 gdi32 DEPENDS Zelvotap HD-Frontend
            DESK LABELS e2e CASES
            start_stop HotkeysEndToEnd.F9StartsClickingEvery453MsAndF10StopsIt:HotkeysEndToEnd.F9AndF10ActWhileTheStandInHasTheFocus:HotkeysEndToEnd.F10PausesAButtonRunWhoseCountGoesOnAndF9ClicksAgainUnderTheBox
            held_keys HotkeysEndToEnd.F9WithAModifierHeldDoesNothing:HotkeysEndToEnd.F9HeldDownActsOnce)
# Soak and storm on the real program: a short run in every test run, the full one under the
# label "long" (scripts/soak). Both press global keys and need the one stand-in window.
foreach(kind soak storm)
  zt_add_test(${kind}_e2e_test SOURCES e2e/${kind}_e2e_test.cpp LIBS user32 gdi32 psapi
              DEPENDS Zelvotap HD-Frontend DESK LABELS e2e)
endforeach()
zt_add_test(soak_long_e2e_test RUNS soak_e2e_test DESK LABELS e2e long TIMEOUT 1200 ENVIRONMENT ZT_SOAK_SECONDS=630)
zt_add_test(storm_long_e2e_test RUNS storm_e2e_test DESK LABELS e2e long TIMEOUT 600 ENVIRONMENT ZT_STORM_PRESSES=500)
# The real program when its surroundings fail: target gone, huge paste, planted user32.dll,
# and a change of scale posted by another program; a test for each.
zt_add_test(faults_e2e_test SOURCES e2e/faults_e2e_test.cpp LIBS user32 gdi32 psapi
            DEPENDS Zelvotap HD-Frontend planted_user32 DESK LABELS e2e CASES
            target_closed Faults.TargetClosedMidRunTheRunGoesOnAndARestartedTargetGetsNothing
            huge_paste Faults.HundredThousandPastedDigitsWrapAndTheRunStopsThere
            planted_user32 Faults.PlantedUser32BesideTheProgramIsNeverLoaded
            posted_scale_change Faults.AChangeOfScalePostedByAnotherProgramLeavesTheWindowUsable)
# The read-only folder is made by a shell script (a bind mount) around the Windows side; its
# error box takes the focus.
zt_add_test(readonly_folder_e2e_test SOURCES e2e/readonly_folder_e2e_test.cpp LIBS user32
            DEPENDS Zelvotap planted_skinlib DESK WRAPPER tests/e2e/readonly_folder.sh LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)
# The real program on a system whose code page for non-Unicode programs is not Chinese (1252):
# every text still reads in Chinese. The test program itself runs in that code page.
zt_add_test(c_locale_e2e_test SOURCES e2e/c_locale_e2e_test.cpp LIBS zt_skinfile user32 gdi32 DEPENDS Zelvotap
            DESK WRAPPER tests/e2e/c_locale.sh LABELS e2e TIMEOUT 180)
# The real program writing and binding its skin library.
zt_add_test(skin_deploy_e2e_test SOURCES e2e/skin_deploy_e2e_test.cpp LIBS user32 psapi
            DEPENDS Zelvotap SkinH_EL planted_user32 DESK)
# The real program at 96, 120, 144 and 192 DPI. The cases change the Wine prefix's LogPixels, which
# the desk's own prefix allows; the script takes the scale out of it again before and after.
# The test program declares the DPI awareness the real one declares.
zt_add_test(display_scale_e2e_test SOURCES e2e/display_scale_e2e_test.cpp
            LIBS zt_app zt_skinfile zt_test_manifest_res user32 gdi32 advapi32
            DEPENDS Zelvotap HD-Frontend SkinH_EL label_probe DESK WRAPPER tests/e2e/display_scale.sh
            LABELS e2e TIMEOUT 600)
# Messages from another program to the real program's windows during a run, in every loop that
# dispatches them; any exception the program raised fails the test.
zt_add_test(outside_messages_e2e_test SOURCES e2e/outside_messages_e2e_test.cpp LIBS user32 gdi32
            DEPENDS Zelvotap HD-Frontend DESK SHARDS 3 WRAPPER tests/e2e/outside_messages.sh LABELS e2e)
# The 完成 box answered with the keyboard: the keys go back to the main window.
zt_add_test(done_box_e2e_test SOURCES e2e/done_box_e2e_test.cpp LIBS user32 DEPENDS Zelvotap DESK LABELS e2e)
