# The printer seam.
vistra_test(NAME tst_printing KIND gui SOURCES tst_printing.cpp)
vistra_test(NAME tst_messages KIND gui SOURCES tst_messages.cpp)
vistra_test(NAME tst_textprintout KIND gui SOURCES tst_textprintout.cpp)
