# TRAINER_SANITIZE=ON: ASan + UBSan for the whole tree, so the test suite runs instrumented in CI.
# TRAINER_SANITIZE=thread: ThreadSanitizer (clang), for the tests that start the program: a thread
# that shares memory with the main thread unguarded fails them.
if(TRAINER_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(TRAINER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Coverage instrumentation for every library, so the fuzzers see inside each subsystem they reach;
# the fuzz targets themselves add -fsanitize=fuzzer (fuzz/CMakeLists.txt).
if(TRAINER_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
