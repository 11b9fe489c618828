vistra_test(NAME tst_stallin KIND gui SOURCES tst_stallin.cpp)
vistra_test(NAME tst_regelform KIND gui SOURCES tst_regelform.cpp)
# The manual and the about box, which print and show pictures.
vistra_test(NAME tst_manual KIND gui SOURCES tst_manual.cpp)
vistra_test(NAME tst_omveka KIND gui SOURCES tst_omveka.cpp)
