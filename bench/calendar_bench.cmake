# The calendar's tick after a step of the wall clock forward of 30 days, 1 year
# and 30 years with 50 schedules, run in turn; prints each tick's time.
add_executable(calendar_bench ${CMAKE_CURRENT_LIST_DIR}/calendar_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_data.cpp)
target_link_libraries(calendar_bench PRIVATE shell testsupport Qt6::Core)
tillhost_bench_smoke(calendar_bench)
