# The busy board played in a real window (needs a display; scripts/bench.sh runs it under Xvfb).
add_executable(window_play ${CMAKE_CURRENT_LIST_DIR}/WindowPlay.cpp)
target_link_libraries(window_play PRIVATE mc_bench_world reef_sdl)
if(TARGET assets)
  add_dependencies(window_play assets)
endif()
