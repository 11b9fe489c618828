# The teacher's tools: the table in which a school's own exercises are written.
vistra_test(NAME tst_itemtableeditor KIND gui SOURCES tst_itemtableeditor.cpp)
