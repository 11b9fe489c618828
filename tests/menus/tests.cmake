vistra_test(tst_stallin menus/tst_stallin.cpp)
