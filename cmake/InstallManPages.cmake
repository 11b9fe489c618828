# Run by `cmake --install`: writes the manual pages with the folders of this
# install (the prefix in force at install time, as the configuration gets),
# so that they name the files a reader will find.
# Set by the install rule: VISTRA_MAN_SOURCES (the .in files), VISTRA_MANDIR,
# VISTRA_DATADIR, VISTRA_SYSCONFDIR, VISTRA_LOCALSTATEDIR (as GNUInstallDirs has them).
include("${CMAKE_CURRENT_LIST_DIR}/VistraInstallDirs.cmake")
vistra_man_paths("${CMAKE_INSTALL_PREFIX}")
vistra_install_dir(mandir "${VISTRA_MANDIR}" PLAIN "${CMAKE_INSTALL_PREFIX}")
foreach(source IN LISTS VISTRA_MAN_SOURCES)
  get_filename_component(page "${source}" NAME_WLE)
  set(target "$ENV{DESTDIR}${mandir}/man1/${page}")
  message(STATUS "Installing: ${target}")
  configure_file("${source}" "${target}" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
endforeach()
