# The word trainer and the synonym list.
vistra_test(NAME tst_tdinaord KIND gui MATERIAL SOURCES tst_tdinaord.cpp)
vistra_test(NAME tst_tlista KIND gui MATERIAL SOURCES tst_tlista.cpp)
vistra_test(NAME tst_tbildvis KIND gui MATERIAL SOURCES tst_tbildvis.cpp)
