include(GoogleTest)

# Seconds a test program may take to list its cases (gtest_discover_tests).
set(TILLHOST_DISCOVERY_TIMEOUT 300)

# Headers nearly every test file reads, parsed once per test program instead of
# once per file.
set(tillhost_test_headers <algorithm> <functional> <map> <memory> <string> <vector>
    <QtCore/QObject> <QtCore/QString> <gtest/gtest.h> <gmock/gmock.h>)

# The test programs are compiled alike, so they share one precompiled header,
# made by this otherwise empty library with the same flags.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/tillhost_test_pch.cpp CONTENT "")
add_library(tillhost_test_pch STATIC ${CMAKE_BINARY_DIR}/tillhost_test_pch.cpp)
target_link_libraries(tillhost_test_pch PRIVATE Qt6::Core GTest::gtest GTest::gmock)
target_precompile_headers(tillhost_test_pch PRIVATE ${tillhost_test_headers})
target_compile_options(tillhost_test_pch PRIVATE -O0)

# The libraries share one precompiled header too, of the standard and QtCore
# headers most of their files read, made with the libraries' flags.
set(tillhost_library_headers <algorithm> <cstdint> <functional> <map> <memory> <optional> <set> <string> <vector>
    <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QHash> <QtCore/QObject> <QtCore/QString>
    <QtCore/QStringList> <QtCore/QVariant>)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/tillhost_library_pch.cpp CONTENT "")
add_library(tillhost_library_pch STATIC ${CMAKE_BINARY_DIR}/tillhost_library_pch.cpp)
target_link_libraries(tillhost_library_pch PRIVATE Qt6::Core)
target_precompile_headers(tillhost_library_pch PRIVATE ${tillhost_library_headers})

# Compiles a target's sources <batch> to a unity file (all when 0), each file
# with others of its own folder only: a register family's folders declare their
# records, tables and classes under like names, but a file's file-scope names
# differ from those of the rest of its folder.
function(tillhost_unity target batch)
  get_target_property(unity ${target} UNITY_BUILD)
  if(NOT unity)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(GET path PARENT_PATH folder)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    string(MAKE_C_IDENTIFIER "${folder}" folder)
    list(APPEND "count_${folder}" x)
    list(LENGTH "count_${folder}" n)
    if(batch GREATER 0)
      math(EXPR n "(${n} - 1) / ${batch}")
    else()
      set(n 0)
    endif()
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${folder}_${n}")
  endforeach()
endfunction()

# One static library per folder: tillhost_library(<name> SOURCES ... DEPS ...)
function(tillhost_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  # Every library on Qt or on another of ours reads QtCore; a plain one does not.
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep})
      target_precompile_headers(${name} REUSE_FROM tillhost_library_pch)
      break()
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tillhost_unity(${name} 8)
endfunction()

# One GoogleTest program per folder, each test case run by ctest on its own,
# headless and with waits shrunk (see testsupport's mains). GUI marks a program of forms (QApplication).
# WINDOW_MANAGER marks one of forms that runs, as one ctest entry for each
# window manager checked (<name>_openbox, <name>_icewm) and one without a
# window manager (<name>_none), on a virtual display of its own
# (scripts/with-window-manager.sh); no two such run at once.
function(tillhost_tests name)
  cmake_parse_arguments(ARG "GUI;WINDOW_MANAGER" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI OR ARG_WINDOW_MANAGER)
    set(main testsupport_gui_main)
  else()
    set(main testsupport_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} testsupport ${main} GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM tillhost_test_pch)
  # Test code is compiled without optimisation: it halves a cold build's test
  # programs, and the code under test keeps the build's own flags.
  target_compile_options(${name} PRIVATE -O0)
  tillhost_unity(${name} 8)
  if(ARG_WINDOW_MANAGER)
    foreach(manager IN ITEMS openbox icewm none)
      add_test(NAME ${name}_${manager} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-window-manager.sh
               --window-manager=${manager} $<TARGET_FILE:${name}>)
      set_tests_properties(${name}_${manager} PROPERTIES RESOURCE_LOCK virtual_display
                           ENVIRONMENT "TILLHOST_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}")
    endforeach()
    return()
  endif()
  # Parameterized cases are named by their index or their name generator, not
  # by their printed value: a value holding a pointer would name the case anew
  # on every run. The cases are listed when ctest starts, not at build time, and
  # the listing may take as long as a case (ctest --timeout 300): on a machine
  # loaded with other builds, a program that loads Qt lists its cases in more
  # than the default 5 s, and ctest would stop before running anything.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${TILLHOST_DISCOVERY_TIMEOUT} NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "TILLHOST_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()

# A fuzz runner built sanitized: a repeatable pass of a few seconds in every
# test run (PASS gives its arguments) and a ten-minute search, <name>_long.
set(TILLHOST_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
function(tillhost_fuzz_runner name)
  cmake_parse_arguments(ARG "" "" "PASS" ${ARGN})
  target_compile_options(${name} PRIVATE ${TILLHOST_FUZZ_SANITIZERS})
  target_link_options(${name} PRIVATE ${TILLHOST_FUZZ_SANITIZERS})
  add_test(NAME ${name} COMMAND ${name} ${ARG_PASS})
  # The pass is a fixed amount of sanitized work: a few seconds alone, but
  # minutes on a machine loaded with other tests and builds. Its time limit
  # is kept far above that, over the suite's own (ctest --timeout 300).
  set_tests_properties(${name} PROPERTIES TIMEOUT 1800
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
  add_custom_target(${name}_long
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1 $<TARGET_FILE:${name}> --seed 0 --seconds 600
    DEPENDS ${name}
    USES_TERMINAL)
endfunction()

# tillhost_sanitized(<library>) makes <library>_sanitized: a copy of the
# library, and of the project's libraries it builds on, compiled with the
# sanitizers, for fuzz runners over whole layers; the rest of the build stays
# unsanitized. Each copy is made once, at -O1 and as one unity file a folder:
# sanitized code compiles several times slower than plain code.
function(tillhost_sanitized lib)
  if(TARGET ${lib}_sanitized)
    return()
  endif()
  get_target_property(sources ${lib} SOURCES)
  get_target_property(dir ${lib} SOURCE_DIR)
  list(TRANSFORM sources PREPEND "${dir}/" REGEX "^[^/]")
  add_library(${lib}_sanitized STATIC EXCLUDE_FROM_ALL ${sources})
  target_include_directories(${lib}_sanitized PUBLIC ${PROJECT_SOURCE_DIR})
  set_target_properties(${lib}_sanitized PROPERTIES UNITY_BUILD ON)
  tillhost_unity(${lib}_sanitized 0)
  target_compile_options(${lib}_sanitized PRIVATE ${TILLHOST_FUZZ_SANITIZERS} -O1)
  target_link_options(${lib}_sanitized INTERFACE ${TILLHOST_FUZZ_SANITIZERS})
  get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
  foreach(dep IN LISTS deps)
    if(TARGET ${dep} AND NOT dep MATCHES "::")
      tillhost_sanitized(${dep})
      target_link_libraries(${lib}_sanitized PUBLIC ${dep}_sanitized)
    else()
      target_link_libraries(${lib}_sanitized PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# A fuzz runner on the shared driver (testsupport/fuzz_runner.h) over
# sanitized copies of the libraries it names, run as tillhost_fuzz_runner runs
# it: tillhost_fuzz(<name> SOURCES ... DEPS ... ITERATIONS <n>)
function(tillhost_fuzz name)
  cmake_parse_arguments(ARG "" "ITERATIONS" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET tillhost_fuzz_driver)
    tillhost_sanitized(platform_core)
    add_library(tillhost_fuzz_driver STATIC EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/testsupport/fuzz_runner.cpp
                ${PROJECT_SOURCE_DIR}/testsupport/fuzz_options.cpp)
    target_compile_options(tillhost_fuzz_driver PRIVATE ${TILLHOST_FUZZ_SANITIZERS} -O1)
    target_link_libraries(tillhost_fuzz_driver PUBLIC platform_core_sanitized)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tillhost_fuzz_driver)
  foreach(dep IN LISTS ARG_DEPS)
    tillhost_sanitized(${dep})
    target_link_libraries(${name} PRIVATE ${dep}_sanitized)
  endforeach()
  tillhost_fuzz_runner(${name} PASS --seed 1 --iterations ${ARG_ITERATIONS})
endfunction()

# A GoogleTest program built sanitized, its test code and every project
# library it links sanitized copies (tillhost_sanitized; testsupport and the
# test main among them), so that no plain copy of a library sits beside a
# sanitized one: tillhost_sanitized_tests(<name> SOURCES ... DEPS ...). Its
# cases run with the rest; a memory fault or undefined behaviour fails the
# case. Leaks are not looked for: Qt keeps allocations until exit.
function(tillhost_sanitized_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${TILLHOST_FUZZ_SANITIZERS} -O1)
  # Named apart from the same cases of the plain program.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${TILLHOST_DISCOVERY_TIMEOUT}
                       NO_PRETTY_VALUES TEST_PREFIX "sanitized:"
                       PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  # The copies are made once every library exists (the test libraries come
  # after the layers they test).
  list(APPEND ARG_DEPS testsupport testsupport_main)
  list(JOIN ARG_DEPS "]] [[" deps)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL tillhost_link_sanitized [[${name}]] [[${deps}]])")
endfunction()

function(tillhost_link_sanitized name)
  foreach(dep IN LISTS ARGN)
    tillhost_sanitized(${dep})
    target_link_libraries(${name} PRIVATE ${dep}_sanitized)
  endforeach()
endfunction()

# moc runs for a target only when one of its sources, or a header beside one,
# declares a Qt meta-object: for the others it would scan every file and
# compile an empty file. The moc output compiles without the shared
# precompiled header, which costs a compiler run as much to load as parsing
# what the moc output reads. Called once, on the whole tree, when every
# target exists.
function(tillhost_automoc_where_needed dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(sources ${target} SOURCES)
    if(NOT automoc OR NOT sources)
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(needed OFF)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(REPLACE_EXTENSION path LAST_ONLY .h OUTPUT_VARIABLE header)
      foreach(file IN ITEMS ${path} ${header})
        if(EXISTS ${file})
          file(STRINGS ${file} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA" LIMIT_COUNT 1)
          if(found)
            set(needed ON)
            break()
          endif()
        endif()
      endforeach()
      if(needed)
        break()
      endif()
    endforeach()
    if(needed)
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
                                  TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    else()
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tillhost_automoc_where_needed(${subdir})
  endforeach()
endfunction()
