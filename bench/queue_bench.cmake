# The event queue's port walk against one plain read of the Pending file.
add_executable(queue_bench ${CMAKE_CURRENT_LIST_DIR}/queue_bench.cpp)
target_link_libraries(queue_bench PRIVATE comms models_sam5100 benchmark::benchmark Qt6::Core)
