# Storing the received PLU program of each family at 1,000 and 5,000 rows
# against a raw SQLite insert of the same rows; prints the ratios.
add_executable(store_bench ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp)
target_link_libraries(store_bench PRIVATE shell Qt6::Widgets SQLite::SQLite3)
