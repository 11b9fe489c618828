# The printer seam, and the manual and about box, which print and show pictures.
# (The menus area's own list belongs to the sub-menus; these stand here.)
vistra_gui_test(tst_printing platform/tst_printing.cpp)
vistra_gui_test(tst_manual menus/tst_manual.cpp)
vistra_gui_test(tst_omveka menus/tst_omveka.cpp)
