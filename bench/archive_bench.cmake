# The install archive against zlib's compress2/uncompress of the same bytes; prints the ratios.
add_executable(archive_bench ${CMAKE_CURRENT_LIST_DIR}/archive_bench.cpp)
target_link_libraries(archive_bench PRIVATE installer benchmark::benchmark ZLIB::ZLIB)
tillhost_bench_smoke(archive_bench)
