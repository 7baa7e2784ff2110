# tillhost launched on roots of one, 500 and 5,000 machines of every family,
# with and without events left pending, timed until it answers the first
# MachineList asked once it announces itself open on the bench's session
# bus, and on a root that holds a chain of folders 10,000 deep; prints the
# ratios and the peak memory of the 5,000-machine cases.
add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_data.cpp)
target_link_libraries(startup_bench PRIVATE shell platform_dde Qt6::Core Qt6::DBus SQLite::SQLite3)
add_dependencies(startup_bench tillhost)
tillhost_bench_smoke(startup_bench)
