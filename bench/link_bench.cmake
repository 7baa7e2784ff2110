# The SAM5100 exchanges against the simulated register (or a register on a
# port), timed against the wire time and the pauses the protocol prescribes.
add_executable(link_bench ${CMAKE_CURRENT_LIST_DIR}/link_bench.cpp)
target_link_libraries(link_bench PRIVATE comms models_sam5100 testsupport_simreg testsupport Qt6::Core)
