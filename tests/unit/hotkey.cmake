foreach(t hotkey_registry_test hotkey_poller_test hotkey_scan_equivalence_test)
  zt_add_test(${t} SOURCES unit/${t}.cpp LIBS zt_hotkey)
endforeach()
