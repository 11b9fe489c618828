vistra_test(tst_fillinseries engines/tst_fillinseries.cpp)
vistra_gui_test(tst_skrivinf engines/tst_skrivinf.cpp)
add_dependencies(tst_skrivinf material)
add_dependencies(tst_fillinseries material)
