vistra_test(NAME tst_configuration KIND unit SOURCES tst_configuration.cpp DEPENDS vistra)
vistra_test(NAME tst_swedishqt KIND gui SOURCES tst_swedishqt.cpp)
vistra_test(NAME tst_mainform KIND gui SOURCES tst_mainform.cpp)
vistra_test(NAME tst_commandline KIND unit SOURCES tst_commandline.cpp DEPENDS vistra)
vistra_test(NAME tst_formlook KIND gui MATERIAL SOURCES tst_formlook.cpp)
# An exercise read as a screen reader reads it: the program on an X server and
# a D-Bus session of its own, its accessibility tree walked through AT-SPI
# (python3-pyatspi); every control the keyboard reaches has a name.
add_test(NAME tst_screenreader
         COMMAND dbus-run-session -- ${PROJECT_SOURCE_DIR}/tests/support/with-xvfb.sh
                 /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/screenreader_names.py $<TARGET_FILE:vistra>)
set_tests_properties(tst_screenreader PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" TIMEOUT 180 LABELS "gui;xcb")
# The school's own exercises from the teacher's editor to the pupils' menu, a series and a worksheet.
vistra_test(NAME tst_ownexercisesgui KIND gui SOURCES tst_ownexercisesgui.cpp)
