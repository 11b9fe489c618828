vistra_test(NAME tst_vistradata KIND unit SOURCES tst_vistradata.cpp DEPENDS vistra-data)
vistra_test(NAME tst_materialbuilder KIND unit
            SOURCES tst_materialbuilder.cpp
                    ${PROJECT_SOURCE_DIR}/tools/build-material/MaterialBuilder.cpp
                    ${PROJECT_SOURCE_DIR}/tools/build-material/MaterialChecks.cpp
                    ${PROJECT_SOURCE_DIR}/tools/build-material/Speech.cpp
            LIBRARIES Qt6::Svg)
target_include_directories(tst_materialbuilder PRIVATE ${PROJECT_SOURCE_DIR}/tools/build-material)
vistra_test(NAME tst_spokenitems KIND unit MATERIAL
            SOURCES tst_spokenitems.cpp ${PROJECT_SOURCE_DIR}/tools/build-material/Speech.cpp)
target_include_directories(tst_spokenitems PRIVATE ${PROJECT_SOURCE_DIR}/tools/build-material)
