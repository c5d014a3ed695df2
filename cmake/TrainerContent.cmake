# Packs content/ into bin/interface.dat beside the executables on every build that changes it.
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set(archive ${CMAKE_BINARY_DIR}/bin/interface.dat)
add_custom_command(
  OUTPUT ${archive}
  COMMAND pakdat pack ${PROJECT_SOURCE_DIR}/content -o ${archive} --scramble "*.txt"
  DEPENDS pakdat ${content_files}
  COMMENT "Packing interface.dat"
  VERBATIM)
add_custom_target(interface_dat ALL DEPENDS ${archive})
