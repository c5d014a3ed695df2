# trainer_add_library(NAME SOURCES src... LIBS lib...) — one static library of a subsystem.
function(trainer_add_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  trainer_warnings(${name})
endfunction()
