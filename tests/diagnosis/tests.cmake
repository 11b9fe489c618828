vistra_test(NAME tst_diagnosisrecord KIND unit SOURCES tst_diagnosisrecord.cpp)
vistra_test(NAME tst_resultfile KIND unit SOURCES tst_resultfile.cpp)
vistra_test(NAME tst_resultsharing KIND unit SOURCES tst_resultsharing.cpp)
vistra_test(NAME tst_diagnosiswindows KIND gui MATERIAL SOURCES tst_diagnosiswindows.cpp)
