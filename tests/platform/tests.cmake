# The printer seam.
vistra_test(NAME tst_printing KIND gui SOURCES tst_printing.cpp)
