vistra_test(NAME tst_fillinseries KIND unit SOURCES tst_fillinseries.cpp)
vistra_test(NAME tst_skrivinf KIND gui MATERIAL SOURCES tst_skrivinf.cpp)
