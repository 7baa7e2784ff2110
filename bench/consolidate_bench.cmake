# A consolidation of 1,000 polls of 500 rows against a hand-written SQLite
# GROUP BY and insert over the same files; prints the ratio.
add_executable(consolidate_bench ${CMAKE_CURRENT_SOURCE_DIR}/consolidate_bench.cpp)
target_link_libraries(consolidate_bench PRIVATE polled models_sam5100 testsupport benchmark::benchmark SQLite::SQLite3)
add_dependencies(consolidate_bench tblscn)
tillhost_bench_smoke(consolidate_bench)
