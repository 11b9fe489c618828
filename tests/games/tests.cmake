vistra_test(NAME tst_trekord KIND gui SOURCES tst_trekord.cpp)
