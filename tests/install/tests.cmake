# The installed copy: an install into a temporary prefix that starts cleanly
# and lets pupils save results; the desktop entry, the software-centre
# metadata and the manual pages pass their validators.
# Everything `cmake --install` copies must be built first, the material too.
vistra_test(NAME tst_install KIND unit MATERIAL SOURCES tst_install.cpp
            DEPENDS vistra vistra-data vistra-sound vistra-icons)
list(JOIN VISTRA_ICON_SIZES " " icon_sizes)
target_compile_definitions(tst_install PRIVATE
  VISTRA_CMAKE="${CMAKE_COMMAND}"
  VISTRA_BUILD_DIR="${CMAKE_BINARY_DIR}"
  VISTRA_INSTALL_PREFIX="${CMAKE_INSTALL_PREFIX}"
  VISTRA_BINDIR="${CMAKE_INSTALL_BINDIR}"
  VISTRA_LIBDIR="${CMAKE_INSTALL_LIBDIR}"
  VISTRA_DATADIR="${CMAKE_INSTALL_DATADIR}"
  VISTRA_SYSCONFDIR="${CMAKE_INSTALL_SYSCONFDIR}"
  VISTRA_LOCALSTATEDIR="${CMAKE_INSTALL_LOCALSTATEDIR}"
  VISTRA_MANDIR="${CMAKE_INSTALL_MANDIR}"
  VISTRA_DOCDIR="${CMAKE_INSTALL_DOCDIR}"
  VISTRA_APP_ID="${VISTRA_APP_ID}"
  VISTRA_ICON_SIZES="${icon_sizes}")

set(dist ${PROJECT_SOURCE_DIR}/dist)
vistra_test(NAME desktop_entry_valid KIND unit FAIL_ON_OUTPUT
            COMMAND desktop-file-validate ${dist}/${VISTRA_APP_ID}.desktop)
vistra_test(NAME metainfo_valid KIND unit COMMAND appstreamcli validate --no-net ${dist}/${VISTRA_APP_ID}.metainfo.xml)
foreach(page vistra.1 vistra-data.1)
  vistra_test(NAME manpage_${page}_valid KIND unit FAIL_ON_OUTPUT COMMAND groff -K utf8 -man -ww -z ${CMAKE_BINARY_DIR}/man/${page})
endforeach()
