mc_add_benchmark(screens_bench ${CMAKE_CURRENT_LIST_DIR}/ScreensBench.cpp)
