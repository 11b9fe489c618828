vistra_test(NAME tst_progresssquares KIND gui SOURCES tst_progresssquares.cpp)
vistra_test(NAME tst_answerbox KIND gui SOURCES tst_answerbox.cpp)
