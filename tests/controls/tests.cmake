vistra_test(NAME tst_taster KIND gui SOURCES tst_taster.cpp)
vistra_test(NAME tst_answerbox KIND gui SOURCES tst_answerbox.cpp)
