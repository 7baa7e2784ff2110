# A poll session's append to CommError.txt holding 1,000,000 lines against the
# same append to an empty file, run in turn; prints the ratio.
add_executable(commerr_bench ${CMAKE_CURRENT_LIST_DIR}/commerr_bench.cpp)
target_link_libraries(commerr_bench PRIVATE comms testsupport)
tillhost_bench_smoke(commerr_bench)
