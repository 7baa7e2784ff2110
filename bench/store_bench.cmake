# Storing the received PLU program of each family at 1,000 and 5,000 rows
# (received from the simulated register) against a raw SQLite insert of the
# same rows; prints the ratios.
add_executable(store_bench ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_link.cpp)
target_link_libraries(store_bench PRIVATE comms models_sam5100 models_sam650 models_sam600 models_sam5200
                      models_sam6500 models_sam1000 testsupport_simreg testsupport testsupport_family Qt6::Core
                      SQLite::SQLite3)
tillhost_bench_smoke(store_bench)
