# The DDE MachineList over 500 and 5,000 machines of every family against a
# streamed raw SQLite read of the same rows, run in turn; prints the ratios.
add_executable(machine_bench ${CMAKE_CURRENT_LIST_DIR}/machine_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_data.cpp)
target_link_libraries(machine_bench PRIVATE shell testsupport Qt6::Core SQLite::SQLite3)
tillhost_bench_smoke(machine_bench)
