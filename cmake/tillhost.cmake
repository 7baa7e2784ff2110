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
