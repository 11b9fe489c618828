# Dictation and the alphabet.
vistra_test(NAME tst_dictationform KIND gui MATERIAL SOURCES tst_dictationform.cpp)
vistra_test(NAME tst_crazytextform KIND gui MATERIAL SOURCES tst_crazytextform.cpp)
vistra_test(NAME tst_stories KIND gui MATERIAL SOURCES tst_stories.cpp)
