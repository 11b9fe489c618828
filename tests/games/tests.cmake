vistra_test(NAME tst_trekord KIND gui SOURCES tst_trekord.cpp)
vistra_test(NAME tst_berace KIND unit SOURCES tst_berace.cpp)
vistra_test(NAME tst_tsein KIND gui SOURCES tst_tsein.cpp)
