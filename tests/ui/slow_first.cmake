# Read by ctest after the discovered tests: the slowest test starts first, so that it runs
# beside the others rather than alone at the end (under the sanitizers it takes minutes, most
# of them in writing a heading of a million letters into the settings).
set_tests_properties(BeamFileOpen.LongNamesAreShownCut PROPERTIES COST 10000)
