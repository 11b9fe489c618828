# Reading: reveal the story, reading speed, reading comprehension, the horoscope and Top nine.
vistra_test(NAME tst_readingtexts KIND unit SOURCES tst_readingtexts.cpp)
vistra_test(NAME tst_treveal KIND gui MATERIAL SOURCES tst_treveal.cpp)
vistra_test(NAME tst_tinsetxt KIND gui MATERIAL SOURCES tst_tinsetxt.cpp)
vistra_test(NAME tst_thoroskop KIND gui MATERIAL SOURCES tst_thoroskop.cpp)
vistra_test(NAME tst_readingscreens KIND gui MATERIAL SOURCES tst_readingscreens.cpp)
