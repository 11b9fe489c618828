vistra_test(NAME tst_diagnosisrecord KIND unit SOURCES tst_diagnosisrecord.cpp)
