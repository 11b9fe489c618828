# Run by `cmake --install`: writes the configuration Brlconf.Ini and makes the
# folders for records (score) and diagnosis results (resultat), for the prefix
# in force at install time, so that `cmake --install build --prefix DIR` gives
# a copy whose configuration names DIR.
#
# The two folders belong to root and the group vistra with mode 2775: every
# member of the group may create, replace and remove files in them, and the
# setgid bit hands the group on to new files. A sticky world-writable folder
# would not do: records and results are replaced by writing a scratch file and
# renaming it over the old one, and in a sticky folder nobody may rename over
# another user's file. A default ACL makes new files group-writable whatever a
# pupil's umask, since Qt will not replace a file its writer cannot write.
#
# As root without DESTDIR the group is created when missing and given the
# folders; otherwise (a package being built, a user's own prefix) the folders
# get their modes and the administrator is told what is left to do.
#
# Set by the install rule: VISTRA_DATADIR, VISTRA_SYSCONFDIR,
# VISTRA_LOCALSTATEDIR (as GNUInstallDirs has them), VISTRA_CONFIG_TEMPLATE.
include("${CMAKE_CURRENT_LIST_DIR}/VistraInstallDirs.cmake")

set(destdir "$ENV{DESTDIR}")
vistra_install_dir(datadir "${VISTRA_DATADIR}" PLAIN "${CMAKE_INSTALL_PREFIX}")
vistra_install_dir(confdir "${VISTRA_SYSCONFDIR}" SYSTEM "${CMAKE_INSTALL_PREFIX}")
vistra_install_dir(vardir "${VISTRA_LOCALSTATEDIR}" SYSTEM "${CMAKE_INSTALL_PREFIX}")
set(VISTRA_MATERIAL_DIR "${datadir}/vistra")
set(VISTRA_SCORE_DIR "${vardir}/lib/vistra/score")
set(VISTRA_RESULT_DIR "${vardir}/lib/vistra/resultat")

# The configuration. One whose settings an administrator has changed (to use
# a shared folder, say) is kept, and the new default goes beside it; one that
# differs only in comments and spacing is replaced. Written straight into
# place: a staging file in the build tree would belong to root after a
# `sudo cmake --install` and stop the next install by its owner.
function(vistra_settings out text)
  string(REGEX REPLACE "(^|\n)[ \t]*;[^\n]*" "\\1" text "${text}")
  string(REGEX REPLACE "[ \t\r]+" "" text "${text}")
  string(REGEX REPLACE "\n+" "\n" text "${text}")
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${VISTRA_CONFIG_TEMPLATE}" template)
string(CONFIGURE "${template}" config @ONLY)
set(name Brlconf.Ini)
if(EXISTS "${destdir}${confdir}/vistra/Brlconf.Ini")
  file(READ "${destdir}${confdir}/vistra/Brlconf.Ini" old)
  vistra_settings(old_settings "${old}")
  vistra_settings(new_settings "${config}")
  if(NOT old_settings STREQUAL new_settings)
    set(name Brlconf.Ini.new)
    message(NOTICE "Vistra: ${confdir}/vistra/Brlconf.Ini har ändrats och behålls; "
                   "den nya standardinställningen ligger i ${confdir}/vistra/Brlconf.Ini.new.")
  endif()
endif()
set(config_file "${destdir}${confdir}/vistra/${name}")
message(STATUS "Installing: ${config_file}")
file(WRITE "${config_file}" "${config}")
file(CHMOD "${config_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${config_file}")

# The record and result folders.
set(folders "${VISTRA_SCORE_DIR}" "${VISTRA_RESULT_DIR}")
set(placed "")
foreach(folder IN LISTS folders)
  message(STATUS "Installing: ${destdir}${folder}")
  file(MAKE_DIRECTORY "${destdir}${folder}")
  list(APPEND placed "${destdir}${folder}")
endforeach()
list(JOIN folders " " shown)

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(todo "")
if(destdir STREQUAL "" AND uid STREQUAL "0")
  execute_process(COMMAND getent group vistra RESULT_VARIABLE missing OUTPUT_QUIET)
  if(NOT missing STREQUAL "0")
    find_program(VISTRA_GROUPADD groupadd PATHS /usr/sbin /sbin)
    execute_process(COMMAND "${VISTRA_GROUPADD}" --system vistra RESULT_VARIABLE failed)
    if(NOT failed STREQUAL "0")
      string(APPEND todo "  groupadd --system vistra\n")
    else()
      message(STATUS "Vistra: skapade systemgruppen vistra")
    endif()
  endif()
  execute_process(COMMAND chgrp vistra ${placed} RESULT_VARIABLE failed)
  if(NOT failed STREQUAL "0")
    string(APPEND todo "  chgrp vistra ${shown}\n")
  endif()
else()
  string(APPEND todo "  groupadd --system vistra\n  chgrp vistra ${shown}\n")
endif()

execute_process(COMMAND chmod 2775 ${placed} RESULT_VARIABLE failed)
if(NOT failed STREQUAL "0")
  string(APPEND todo "  chmod 2775 ${shown}\n")
endif()
find_program(VISTRA_SETFACL setfacl)
set(acl_failed 1)
if(VISTRA_SETFACL)
  execute_process(COMMAND "${VISTRA_SETFACL}" -d -m u::rwx,g::rwx,o::rx ${placed}
                  RESULT_VARIABLE acl_failed)
endif()
if(NOT acl_failed STREQUAL "0" OR NOT destdir STREQUAL "")
  # A package does not carry ACLs: its installer sets them.
  string(APPEND todo "  setfacl -d -m u::rwx,g::rwx,o::rx ${shown}    (paketet acl)\n")
endif()

if(todo STREQUAL "")
  message(NOTICE "Vistra: mapparna för rekord och resultat är skrivbara för gruppen vistra. "
                 "Lägg till varje elevkonto i gruppen, till exempel:\n  adduser ELEV vistra\n"
                 "(det gäller från elevens nästa inloggning).")
else()
  message(NOTICE "Vistra: för att elever ska kunna spara rekord och resultat ska en administratör köra:\n"
                 "${todo}"
                 "och lägga till varje elevkonto i gruppen: adduser ELEV vistra")
endif()
