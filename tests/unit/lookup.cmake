zt_add_test(title_match_test SOURCES unit/title_match_test.cpp LIBS zt_lookup)
zt_add_test(process_snapshot_test SOURCES unit/process_snapshot_test.cpp LIBS zt_lookup DEPENDS window_owner)
# The visible top-level windows in their order: no other test's windows among them.
zt_add_test(window_list_test SOURCES unit/window_list_test.cpp LIBS zt_lookup DESK)
zt_add_test(window_lookup_test SOURCES unit/window_lookup_test.cpp LIBS zt_lookup DEPENDS window_owner DESK)
