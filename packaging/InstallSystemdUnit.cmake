# Runs at install time, so that `cmake --install --prefix <dir>` gets a unit that starts the
# Vxsd it installs and writes nothing outside <dir>.
# Debian 12 keeps the units of /usr packages in /lib, where lintian looks for them.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(unit_dir /lib/systemd/system)
else()
  set(unit_dir "${CMAKE_INSTALL_PREFIX}/lib/systemd/system")
endif()
if(IS_ABSOLUTE "${voxen_bindir}")
  set(VOXEN_UNIT_BINDIR "${voxen_bindir}")
else()
  set(VOXEN_UNIT_BINDIR "${CMAKE_INSTALL_PREFIX}/${voxen_bindir}")
endif()
configure_file("${voxen_unit_template}" "${voxen_unit_file}" @ONLY)
file(INSTALL DESTINATION "${unit_dir}" TYPE FILE
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  FILES "${voxen_unit_file}")
