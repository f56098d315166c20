# What every benchmark of the game stands on: the real engine on the headless backend, the
# generated sheets and the committed levels, set up and torn down like a test does.
add_library(mc_bench_world STATIC ${CMAKE_CURRENT_LIST_DIR}/BenchWorld.cpp)
target_include_directories(mc_bench_world PUBLIC ${MC_ROOT})
target_link_libraries(mc_bench_world PUBLIC marble_game reef_headless reef_core)
target_compile_definitions(mc_bench_world PRIVATE
  MC_ASSETS_DIR="${MC_ASSETS_DIR}" MC_SOURCE_DIR="${MC_ROOT}")

# mc_add_benchmark(NAME SOURCES...): a Google Benchmark program on the bench world.
function(mc_add_benchmark name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE mc_bench_world benchmark::benchmark benchmark::benchmark_main)
  if(TARGET assets)
    add_dependencies(${name} assets)
  endif()
endfunction()
