vistra_test(NAME tst_menutree KIND gui SOURCES tst_menutree.cpp)
vistra_test(NAME tst_everyleaf KIND gui MATERIAL SOURCES tst_everyleaf.cpp)
vistra_test(NAME tst_mnemonics KIND gui MATERIAL SOURCES tst_mnemonics.cpp)
vistra_test(NAME tst_captions KIND gui MATERIAL SOURCES tst_captions.cpp)
