# Opening the data grid over 1,000,000 rows against SQLite counting them,
# then scrolling and editing; prints the ratio.
add_executable(grid_bench ${CMAKE_CURRENT_LIST_DIR}/grid_bench.cpp)
target_link_libraries(grid_bench PRIVATE platform_ui platform_db benchmark::benchmark SQLite::SQLite3)
tillhost_bench_smoke(grid_bench)
