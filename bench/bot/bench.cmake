mc_add_benchmark(bot_bench ${CMAKE_CURRENT_LIST_DIR}/BotBench.cpp)
