# The asset generator's run time: the build waits for it on every clean build.
add_executable(assetgen_bench ${CMAKE_CURRENT_LIST_DIR}/AssetGenBench.cpp)
target_link_libraries(assetgen_bench PRIVATE assetgen_lib benchmark::benchmark
                      benchmark::benchmark_main)
