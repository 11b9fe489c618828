vistra_test(NAME tst_trekord KIND gui SOURCES tst_trekord.cpp)
vistra_test(NAME tst_tfalska KIND gui SOURCES tst_tfalska.cpp)
vistra_test(NAME tst_tfive KIND gui SOURCES tst_tfive.cpp)
