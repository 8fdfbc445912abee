# Address and undefined-behaviour sanitizers over everything that is built:
# the library, the tests and the program. Undefined behaviour ends the process
# like a memory error does, so a report cannot pass as a green test.
option(GOSPOSHLINA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# libFuzzer targets under tests/fuzz; they need clang.
option(GOSPOSHLINA_FUZZ "Build the libFuzzer targets under tests/fuzz (clang only)" OFF)

set(GOSPOSHLINA_SANITIZER_COMPILE_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(GOSPOSHLINA_SANITIZE)
  add_compile_options(${GOSPOSHLINA_SANITIZER_COMPILE_FLAGS})
  add_link_options(-fsanitize=address,undefined)
  # Handed to every test; the program run by the end-to-end test inherits it.
  set(GOSPOSHLINA_SANITIZER_ENV
      "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0")
endif()

if(GOSPOSHLINA_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "GOSPOSHLINA_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
