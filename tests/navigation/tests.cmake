vistra_gui_test(tst_menutree navigation/tst_menutree.cpp)
