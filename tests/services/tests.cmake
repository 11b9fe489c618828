# Data files, Windows-1252, answer checking, praise, pictures and sounds.
vistra_test(NAME tst_cp1252 KIND unit SOURCES tst_cp1252.cpp)
vistra_test(NAME tst_datafiles KIND unit SOURCES tst_datafiles.cpp)
vistra_test(NAME tst_textlayout KIND unit SOURCES tst_textlayout.cpp)
vistra_test(NAME tst_datafileformat KIND unit SOURCES tst_datafileformat.cpp)
vistra_test(NAME tst_answerchecking KIND unit SOURCES tst_answerchecking.cpp)
vistra_test(NAME tst_praise KIND unit SOURCES tst_praise.cpp)
vistra_test(NAME tst_sound KIND unit SOURCES tst_sound.cpp ${PROJECT_SOURCE_DIR}/src/platform/MediaSound.cpp
            LIBRARIES Qt6::Multimedia DEPENDS vistra-sound)
vistra_test(NAME tst_pictures KIND unit SOURCES tst_pictures.cpp)
# The picture reader is built into its test with the undefined-behaviour
# sanitizer, so that arithmetic on a header value that overflows fails the test.
vistra_test(NAME tst_picturefiles KIND unit SOURCES tst_picturefiles.cpp ${PROJECT_SOURCE_DIR}/src/services/PictureFiles.cpp)
# (GCC's bounds warnings misjudge QByteArray reads in such a build.)
target_compile_options(tst_picturefiles PRIVATE -fsanitize=undefined -fno-sanitize-recover=undefined -Wno-array-bounds)
target_link_options(tst_picturefiles PRIVATE -fsanitize=undefined)
vistra_test(NAME tst_wordlists KIND unit SOURCES tst_wordlists.cpp)
vistra_test(NAME tst_personnames KIND unit SOURCES tst_personnames.cpp)
# Shared files made hostile: links, pipes and devices at their names or their
# locks, locks of cloned computers, other users' locks, a full disk.
vistra_test(NAME tst_sharedfile KIND unit SOURCES tst_sharedfile.cpp)
# A save waiting for another computer's lock, with the program's notice.
vistra_test(NAME tst_lockwait KIND gui SOURCES tst_lockwait.cpp)
vistra_test(NAME tst_numbers KIND unit SOURCES tst_numbers.cpp)
# The school's own exercises: the store, its checks, two teachers saving at once.
vistra_test(NAME tst_ownexercises KIND unit SOURCES tst_ownexercises.cpp)
