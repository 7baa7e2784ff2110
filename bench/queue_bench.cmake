# The event queue's loading, port listing and start-up move against raw
# SQLite doing the same reads and writes; prints the ratios.
add_executable(queue_bench ${CMAKE_CURRENT_LIST_DIR}/queue_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_data.cpp)
target_link_libraries(queue_bench PRIVATE comms models_sam5100 testsupport Qt6::Core SQLite::SQLite3)
tillhost_bench_smoke(queue_bench)
