# The table engine against raw SQLite doing the same work; prints the ratios.
add_executable(table_bench ${CMAKE_CURRENT_SOURCE_DIR}/table_bench.cpp)
target_link_libraries(table_bench PRIVATE platform_db platform_tblscn benchmark::benchmark SQLite::SQLite3)
add_dependencies(table_bench tblscn)
tillhost_bench_smoke(table_bench)
