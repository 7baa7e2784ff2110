# History over 100,000 events and a port window over 5,000 against raw
# SQLite reading the same rows, and History's peak memory in fresh processes
# at 100,000 events against 1,000; prints the ratios.
add_executable(history_bench ${CMAKE_CURRENT_LIST_DIR}/history_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_data.cpp)
target_link_libraries(history_bench PRIVATE shell comms_forms foundation_forms testsupport Qt6::Widgets
                      SQLite::SQLite3)
tillhost_bench_smoke(history_bench)
