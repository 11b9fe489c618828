# Run by `cmake --install`: writes the configuration Brlconf.Ini and makes the
# folders for records (score) and diagnosis results (resultat), for the prefix
# in force at install time, so that `cmake --install build --prefix DIR` gives
# a copy whose configuration names DIR.
#
# The two folders belong to root and the group vistra with mode 2770: every
# member of the group may create, replace and remove files in them, the setgid
# bit hands the group on to new files, and nobody outside the group may read
# a pupil's results. A sticky world-writable folder
# would not do: records and results are replaced by writing a scratch file and
# renaming it over the old one, and in a sticky folder nobody may rename over
# another user's file. A default ACL makes new files group-writable whatever a
# pupil's umask, since Qt will not replace a file its writer cannot write, and
# gives others nothing.
#
# The teacher's password lies in "larare" beside the configuration: a folder of
# root and the group vistra-larare (2775), which pupils may read but not
# change. A password of an older installation, BRL45444.DOT in the results
# folder, is carried over into it once; otherwise the administrator is told to
# set one: there is no default password.
#
# As root without DESTDIR the group is created when missing and given the
# folders; otherwise (a package being built, a user's own prefix) the folders
# get their modes and the administrator is told what is left to do.
#
# With VISTRA_INSTALL_STATE off (a distribution package) only the
# configuration is written.
#
# Set by the install rule: VISTRA_INSTALL_STATE, VISTRA_DATADIR, VISTRA_SYSCONFDIR,
# VISTRA_LOCALSTATEDIR, VISTRA_BINDIR (as GNUInstallDirs has them), VISTRA_CONFIG_TEMPLATE.
include("${CMAKE_CURRENT_LIST_DIR}/VistraInstallDirs.cmake")

set(destdir "$ENV{DESTDIR}")
vistra_install_dir(datadir "${VISTRA_DATADIR}" PLAIN "${CMAKE_INSTALL_PREFIX}")
vistra_install_dir(bindir "${VISTRA_BINDIR}" PLAIN "${CMAKE_INSTALL_PREFIX}")
set(VISTRA_BINDIR_FULL "${destdir}${bindir}")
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

# A package's maintainer scripts make the folders and the groups.
if(DEFINED VISTRA_INSTALL_STATE AND NOT VISTRA_INSTALL_STATE)
  return()
endif()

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

execute_process(COMMAND chmod 2770 ${placed} RESULT_VARIABLE failed)
if(NOT failed STREQUAL "0")
  string(APPEND todo "  chmod 2770 ${shown}\n")
endif()
find_program(VISTRA_SETFACL setfacl)
set(acl_failed 1)
if(VISTRA_SETFACL)
  execute_process(COMMAND "${VISTRA_SETFACL}" -d -m u::rwx,g::rwx,o::--- ${placed}
                  RESULT_VARIABLE acl_failed)
endif()
if(NOT acl_failed STREQUAL "0" OR NOT destdir STREQUAL "")
  # A package does not carry ACLs: its installer sets them.
  string(APPEND todo "  setfacl -d -m u::rwx,g::rwx,o::--- ${shown}    (paketet acl)\n")
endif()

# The teacher's password folder.
set(teacher_dir "${destdir}${confdir}/vistra/larare")
file(MAKE_DIRECTORY "${teacher_dir}")
set(password_file "${confdir}/vistra/larare/Lararlosen")
set(password_todo "")
if(destdir STREQUAL "" AND uid STREQUAL "0")
  execute_process(COMMAND getent group vistra-larare RESULT_VARIABLE missing OUTPUT_QUIET)
  if(NOT missing STREQUAL "0")
    find_program(VISTRA_GROUPADD groupadd PATHS /usr/sbin /sbin)
    execute_process(COMMAND "${VISTRA_GROUPADD}" --system vistra-larare RESULT_VARIABLE failed)
    if(failed STREQUAL "0")
      message(STATUS "Vistra: skapade systemgruppen vistra-larare")
    endif()
  endif()
  execute_process(COMMAND chown root:vistra-larare "${teacher_dir}" RESULT_VARIABLE failed)
  if(NOT failed STREQUAL "0")
    string(APPEND todo "  groupadd --system vistra-larare\n  chown root:vistra-larare ${confdir}/vistra/larare\n")
  endif()
  set(old_password "${VISTRA_RESULT_DIR}/BRL45444.DOT")
  if(NOT EXISTS "${password_file}" AND EXISTS "${old_password}")
    execute_process(COMMAND "${VISTRA_BINDIR_FULL}/vistra-data" --config "${confdir}/vistra/Brlconf.Ini" teacher-password --carry-over
                    RESULT_VARIABLE failed)
    if(failed STREQUAL "0")
      message(NOTICE "Vistra: lärarlösenordet i ${old_password} är överfört till ${password_file}.")
    endif()
  endif()
else()
  string(APPEND todo "  groupadd --system vistra-larare\n  chown root:vistra-larare ${confdir}/vistra/larare\n")
endif()
execute_process(COMMAND chmod 2775 "${teacher_dir}" RESULT_VARIABLE failed)

# The school's own exercises, beside the results: the teachers (vistra-larare)
# write them, the pupils read the data files (2775) but not the readable
# sources with the answers in KALLOR (2770).
set(own_dir "${destdir}${vardir}/lib/vistra/EGNA")
file(MAKE_DIRECTORY "${own_dir}/KALLOR")
if(destdir STREQUAL "" AND uid STREQUAL "0")
  execute_process(COMMAND chown root:vistra-larare "${own_dir}" "${own_dir}/KALLOR" RESULT_VARIABLE failed)
  if(NOT failed STREQUAL "0")
    string(APPEND todo "  chown root:vistra-larare ${vardir}/lib/vistra/EGNA ${vardir}/lib/vistra/EGNA/KALLOR\n")
  endif()
else()
  string(APPEND todo "  chown root:vistra-larare ${vardir}/lib/vistra/EGNA ${vardir}/lib/vistra/EGNA/KALLOR\n")
endif()
execute_process(COMMAND chmod 2775 "${own_dir}")
execute_process(COMMAND chmod 2770 "${own_dir}/KALLOR")
if(NOT EXISTS "${destdir}${password_file}")
  set(password_todo "Sätt lärarlösenordet (det finns inget förinställt): sudo vistra-data teacher-password\n")
endif()

if(todo STREQUAL "")
  message(NOTICE "Vistra: mapparna för rekord och resultat är skrivbara för gruppen vistra. "
                 "Lägg till varje elevkonto i gruppen, till exempel:\n  adduser ELEV vistra\n"
                 "(det gäller från elevens nästa inloggning). Lärare som ska kunna byta lärarlösenordet "
                 "i programmet läggs till i gruppen vistra-larare.\n${password_todo}")
else()
  message(NOTICE "Vistra: för att elever ska kunna spara rekord och resultat ska en administratör köra:\n"
                 "${todo}"
                 "och lägga till varje elevkonto i gruppen: adduser ELEV vistra\n${password_todo}")
endif()
