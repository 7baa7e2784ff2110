add_executable(stream_bench ${CMAKE_CURRENT_LIST_DIR}/stream_bench.cpp)
target_link_libraries(stream_bench PRIVATE foundation benchmark::benchmark)
tillhost_bench_smoke(stream_bench)
