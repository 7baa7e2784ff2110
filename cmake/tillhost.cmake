include(GoogleTest)

# One static library per folder: tillhost_library(<name> SOURCES ... DEPS ...)
function(tillhost_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One GoogleTest program per folder, each test case run by ctest on its own,
# headless and with waits shrunk (see testsupport's mains). GUI marks a program of forms (QApplication).
function(tillhost_tests name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    set(main testsupport_gui_main)
  else()
    set(main testsupport_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} testsupport ${main} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# A fuzz runner built sanitized: a repeatable pass of a few seconds in every
# test run (PASS gives its arguments) and a ten-minute search, <name>_long.
function(tillhost_fuzz_runner name)
  cmake_parse_arguments(ARG "" "" "PASS" ${ARGN})
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(${name} PRIVATE ${sanitizers})
  target_link_options(${name} PRIVATE ${sanitizers})
  add_test(NAME ${name} COMMAND ${name} ${ARG_PASS})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
  add_custom_target(${name}_long
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1 $<TARGET_FILE:${name}> --seed 0 --seconds 600
    DEPENDS ${name}
    USES_TERMINAL)
endfunction()
