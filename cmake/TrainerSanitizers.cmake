# ASan + UBSan for the whole tree, so the test suite runs instrumented in CI.
if(TRAINER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Coverage instrumentation for the libraries too, so fuzzers see inside them.
if(TRAINER_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
