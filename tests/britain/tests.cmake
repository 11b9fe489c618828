# The Storbritannien screens: the map, the flag and the anthem.
vistra_test(NAME tst_britain KIND gui MATERIAL SOURCES tst_britain.cpp)
