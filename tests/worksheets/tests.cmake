# The worksheet lists, the printer and the worksheet panel.
vistra_test(NAME tst_worksheetitems KIND unit SOURCES tst_worksheetitems.cpp)
vistra_test(NAME tst_worksheetqueuewindow KIND gui SOURCES tst_worksheetqueuewindow.cpp)
vistra_test(NAME tst_worksheetpanel KIND gui SOURCES tst_worksheetpanel.cpp)
