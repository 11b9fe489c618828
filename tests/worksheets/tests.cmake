# The worksheet lists, the printer and the worksheet panel.
vistra_test(tst_worksheetitems worksheets/tst_worksheetitems.cpp)
vistra_gui_test(tst_utskrift worksheets/tst_utskrift.cpp)
vistra_gui_test(tst_worksheetpanel worksheets/tst_worksheetpanel.cpp)
