# Packs content/ into bin/interface.dat beside the executables on every build that changes it.
# pakdat names every file and folder it packed in a depfile, so an edited, added or removed
# content file rebuilds the archive without a glob at configure time.
set(archive ${CMAKE_BINARY_DIR}/bin/interface.dat)
set(archive_depfile ${CMAKE_CURRENT_BINARY_DIR}/interface.dat.d)
add_custom_command(
  OUTPUT ${archive}
  COMMAND pakdat pack ${PROJECT_SOURCE_DIR}/content -o ${archive} --scramble "*.txt"
          --depfile ${archive_depfile}
  DEPENDS pakdat
  DEPFILE ${archive_depfile}
  COMMENT "Packing interface.dat"
  VERBATIM)
add_custom_target(interface_dat ALL DEPENDS ${archive})
