vistra_test(NAME tst_vistradata KIND unit SOURCES tst_vistradata.cpp DEPENDS vistra-data)
vistra_test(NAME tst_materialbuilder KIND unit SOURCES tst_materialbuilder.cpp LIBRARIES vistra_material_builder)
vistra_test(NAME tst_spokenitems KIND unit MATERIAL SOURCES tst_spokenitems.cpp LIBRARIES vistra_material_builder)
vistra_test(NAME tst_birdcalls KIND unit MATERIAL SOURCES tst_birdcalls.cpp LIBRARIES vistra_material_builder)
