# Dictation and the alphabet.
vistra_test(NAME tst_tdiktam KIND gui MATERIAL SOURCES tst_tdiktam.cpp)
vistra_test(NAME tst_tprank KIND gui MATERIAL SOURCES tst_tprank.cpp)
vistra_test(NAME tst_tstories KIND gui MATERIAL SOURCES tst_tstories.cpp)
