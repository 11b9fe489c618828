vistra_gui_test(tst_stallin menus/tst_stallin.cpp)
vistra_gui_test(tst_regelform menus/tst_regelform.cpp)
