# Where an install puts a folder, by the rules of GNUInstallDirs: a relative
# folder lies under the prefix, except that the configuration and the
# variable data of /usr and / go to /etc and /var, and those of /opt/NAME to
# /etc/opt/NAME and /var/opt/NAME. Used at configure time and again at
# install time, when `cmake --install --prefix` may name another prefix.
#   vistra_install_dir(OUT DIR KIND PREFIX)   KIND: PLAIN or SYSTEM (etc, var)
function(vistra_install_dir out dir kind prefix)
  if(IS_ABSOLUTE "${dir}")
    set(full "${dir}")
  elseif(kind STREQUAL "SYSTEM" AND prefix MATCHES "^/(usr/?)?$")
    set(full "/${dir}")
  elseif(kind STREQUAL "SYSTEM" AND prefix MATCHES "^/opt/")
    string(REGEX REPLACE "/$" "" p "${prefix}")
    set(full "/${dir}${p}")
  else()
    string(REGEX REPLACE "/$" "" p "${prefix}")
    set(full "${p}/${dir}")
  endif()
  set(${out} "${full}" PARENT_SCOPE)
endfunction()

# The folders the manual pages name, for an install into PREFIX: sets
# VISTRA_CONFIG_FILE, VISTRA_MATERIAL_DIR and VISTRA_STATE_DIR in the caller.
# Needs VISTRA_DATADIR, VISTRA_SYSCONFDIR and VISTRA_LOCALSTATEDIR.
macro(vistra_man_paths prefix)
  vistra_install_dir(_vistra_man_conf "${VISTRA_SYSCONFDIR}" SYSTEM "${prefix}")
  vistra_install_dir(_vistra_man_data "${VISTRA_DATADIR}" PLAIN "${prefix}")
  vistra_install_dir(_vistra_man_var "${VISTRA_LOCALSTATEDIR}" SYSTEM "${prefix}")
  set(VISTRA_CONFIG_FILE "${_vistra_man_conf}/vistra/Brlconf.Ini")
  set(VISTRA_MATERIAL_DIR "${_vistra_man_data}/vistra")
  set(VISTRA_STATE_DIR "${_vistra_man_var}/lib/vistra")
endmacro()
