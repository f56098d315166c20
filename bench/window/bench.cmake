# The busy board played in a real window (needs a display; scripts/bench.sh runs it under Xvfb).
add_executable(window_play ${CMAKE_CURRENT_LIST_DIR}/WindowPlay.cpp)
target_link_libraries(window_play PRIVATE mc_bench_world reef_sdl)
# Every call the renderer makes to SDL_RenderGeometry passes through the program's own count.
target_link_options(window_play PRIVATE -Wl,--wrap=SDL_RenderGeometry)
if(TARGET assets)
  add_dependencies(window_play assets)
endif()
