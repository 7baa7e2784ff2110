# The schedule list's load against raw SQLite reading the schedules and looking
# up each event's machine and script by key, run in turn; prints the ratios.
add_executable(schedule_bench ${CMAKE_CURRENT_LIST_DIR}/schedule_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_data.cpp)
target_link_libraries(schedule_bench PRIVATE shell testsupport Qt6::Core SQLite::SQLite3)
tillhost_bench_smoke(schedule_bench)
