# The skin library, SkinH_EL.dll, loaded from bin/ as the program loads it.
# A process keeps the skin it attached, so the rejection cases run in a process of their own.
# It takes the foreground and reads the screen, so it runs alone too: beside it, another test's
# windows show in its captures, and its activation ends a drag that another test is making.
zt_add_test(skinlib_attach_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/skinlib_attach_test.cpp LIBS zt_skinfile
            LOCK)
# Moves the real pointer and reads the screen, so it runs alone.
zt_add_test(skinlib_paint_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/skinlib_paint_test.cpp LIBS zt_skinfile LOCK)
foreach(t skinlib_attach_test skinlib_paint_test)
  target_compile_definitions(${t} PRIVATE ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(${t} SkinH_EL)
endforeach()
zt_add_test(skinlib_caption_text_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/skinlib_caption_text_test.cpp)
# The library linked in, with its calls to the system answered by the test. Takes the
# foreground and reads the screen, so it runs alone.
zt_add_test(skinlib_system_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/skinlib_system_test.cpp LIBS zt_skinlib_linked
            LOCK)
target_compile_definitions(skinlib_system_test PRIVATE ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
