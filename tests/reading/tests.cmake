# Reading: reveal the story, reading speed, reading comprehension, the horoscope and Top nine.
vistra_test(NAME tst_readingtexts KIND unit SOURCES tst_readingtexts.cpp)
vistra_test(NAME tst_revealandspeed KIND gui MATERIAL SOURCES tst_revealandspeed.cpp)
vistra_test(NAME tst_readingcomprehensionform KIND gui MATERIAL SOURCES tst_readingcomprehensionform.cpp)
vistra_test(NAME tst_horoscopeform KIND gui MATERIAL SOURCES tst_horoscopeform.cpp)
vistra_test(NAME tst_readingscreens KIND gui MATERIAL SOURCES tst_readingscreens.cpp)
