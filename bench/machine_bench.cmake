# The DDE MachineList over 500 machines against a raw SQLite read of the same
# rows; prints the ratio.
add_executable(machine_bench ${CMAKE_CURRENT_LIST_DIR}/machine_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_data.cpp)
target_link_libraries(machine_bench PRIVATE shell testsupport Qt6::Core SQLite::SQLite3)
