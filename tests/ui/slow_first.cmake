# Read by ctest after the discovered tests: the slowest test starts first, so that it runs
# beside the others rather than alone at the end.
set_tests_properties(BeamFileOpen.LongNamesAreShownCut PROPERTIES COST 10000)
