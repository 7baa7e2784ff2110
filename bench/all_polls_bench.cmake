# "All Polls" over 100,000 polls opened and sorted with the CRS 3000 financial
# filter on against the same window with it off, run in turn; prints the ratios.
add_executable(all_polls_bench ${CMAKE_CURRENT_LIST_DIR}/all_polls_bench.cpp)
target_link_libraries(all_polls_bench PRIVATE polled_forms shell testsupport Qt6::Widgets)
tillhost_bench_smoke(all_polls_bench)
