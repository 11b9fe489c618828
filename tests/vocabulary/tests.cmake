# The word trainer and the synonym list.
vistra_test(NAME tst_wordtrainer KIND gui MATERIAL SOURCES tst_wordtrainer.cpp)
vistra_test(NAME tst_synonymlist KIND gui MATERIAL SOURCES tst_synonymlist.cpp)
vistra_test(NAME tst_pictureshowform KIND gui MATERIAL SOURCES tst_pictureshowform.cpp)
