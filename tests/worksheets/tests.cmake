# The worksheet lists, the printer and the worksheet panel.
vistra_test(tst_worksheetitems worksheets/tst_worksheetitems.cpp)
