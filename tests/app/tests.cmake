vistra_test(NAME tst_configuration KIND unit SOURCES tst_configuration.cpp DEPENDS vistra)
vistra_test(NAME tst_swedishqt KIND gui SOURCES tst_swedishqt.cpp)
vistra_test(NAME tst_mainform KIND gui SOURCES tst_mainform.cpp)
vistra_test(NAME tst_commandline KIND unit SOURCES tst_commandline.cpp DEPENDS vistra)
