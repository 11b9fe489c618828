vistra_test(tst_menutree navigation/tst_menutree.cpp)
