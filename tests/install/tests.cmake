# The installed copy: an install into a temporary prefix that starts cleanly
# and lets pupils save results; the desktop entry, the software-centre
# metadata and the manual pages pass their validators.
vistra_test(tst_install install/tst_install.cpp)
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
# Everything `cmake --install` copies must be built first.
add_dependencies(tst_install vistra vistra-data vistra-sound material vistra-icons)

set(dist ${PROJECT_SOURCE_DIR}/dist)
add_test(NAME desktop_entry_valid COMMAND desktop-file-validate ${dist}/${VISTRA_APP_ID}.desktop)
# desktop-file-validate exits 0 on hints and deprecations too.
set_tests_properties(desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION ".")
add_test(NAME metainfo_valid COMMAND appstreamcli validate --no-net ${dist}/${VISTRA_APP_ID}.metainfo.xml)
foreach(page vistra.1 vistra-data.1)
  add_test(NAME manpage_${page}_valid COMMAND groff -K utf8 -man -ww -z ${dist}/${page})
  # groff reports its warnings but still exits 0.
  set_tests_properties(manpage_${page}_valid PROPERTIES FAIL_REGULAR_EXPRESSION ".")
endforeach()
