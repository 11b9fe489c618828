# The worksheet lists, the printer and the worksheet panel.
vistra_test(NAME tst_worksheetitems KIND unit SOURCES tst_worksheetitems.cpp)
vistra_test(NAME tst_utskrift KIND gui SOURCES tst_utskrift.cpp)
vistra_test(NAME tst_worksheetpanel KIND gui SOURCES tst_worksheetpanel.cpp)
