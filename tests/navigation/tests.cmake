vistra_test(NAME tst_menutree KIND gui SOURCES tst_menutree.cpp)
