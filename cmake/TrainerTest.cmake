# trainer_add_test(NAME SOURCES src... LIBS lib... [TIMEOUT s])
# Builds one Qt Test executable with the platform stand-ins and registers it with CTest. Tests run
# on the offscreen platform, every test has a timeout so a forgotten modal dialog fails instead of
# hanging.
function(trainer_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} trainer_test_support Qt6::Test)
  target_compile_definitions(${name} PRIVATE TRAINER_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  trainer_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8" "QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu")
  if(TRAINER_SANITIZE STREQUAL "thread")
    # The program's own runs inherit this: the first race ends them with status 66.
    list(APPEND env "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1")
  elseif(TRAINER_SANITIZE)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()
