add_executable(report_bench ${CMAKE_CURRENT_LIST_DIR}/report_bench.cpp)
target_link_libraries(report_bench PRIVATE platform_print benchmark::benchmark)
tillhost_bench_smoke(report_bench)
