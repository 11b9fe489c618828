vistra_test(NAME tst_settingsdialog KIND gui SOURCES tst_settingsdialog.cpp)
vistra_test(NAME tst_rulesviewer KIND gui SOURCES tst_rulesviewer.cpp)
# The manual and the about box, which print and show pictures.
vistra_test(NAME tst_manualwindow KIND gui SOURCES tst_manualwindow.cpp)
vistra_test(NAME tst_aboutbox KIND gui SOURCES tst_aboutbox.cpp)
