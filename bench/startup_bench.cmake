# tillhost launched on roots with nothing pending, 5,000 pending events and
# 500 machines, timed until it announces itself open on the bench's session
# bus and its query server answers; prints the ratios.
add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_data.cpp)
target_link_libraries(startup_bench PRIVATE comms models_sam5100 platform_dde Qt6::Core Qt6::DBus SQLite::SQLite3)
add_dependencies(startup_bench tillhost)
