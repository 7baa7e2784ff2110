# Every family's exchanges against the simulated register (or a register on a
# port), timed against the wire time and the pauses the link took.
add_executable(link_bench ${CMAKE_CURRENT_LIST_DIR}/link_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/link_families.cpp
               ${CMAKE_CURRENT_LIST_DIR}/bench_link.cpp)
target_link_libraries(link_bench PRIVATE comms models_sam5100 models_sam650 models_sam600 models_sam5200
                      models_sam6500 models_sam1000 testsupport_simreg testsupport testsupport_family Qt6::Core)
# Its exchange on a port against the simulated register, checked (not timed) by ctest.
tillhost_tests(link_bench_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/link_bench_test.cpp ${CMAKE_CURRENT_LIST_DIR}/link_families.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bench_link.cpp
  DEPS comms models_sam5100 models_sam650 models_sam600 models_sam5200 models_sam6500 models_sam1000
       testsupport_simreg testsupport_family)
tillhost_bench_smoke(link_bench)
