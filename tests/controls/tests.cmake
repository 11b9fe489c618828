vistra_test(NAME tst_taster KIND gui SOURCES tst_taster.cpp)
