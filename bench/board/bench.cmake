mc_add_benchmark(board_bench ${CMAKE_CURRENT_LIST_DIR}/BoardBench.cpp)
