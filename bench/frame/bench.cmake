# The whole-frame run of a busy classical board, stepped headless (prints one figure a line).
add_executable(frame_bench ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp
                           ${CMAKE_CURRENT_LIST_DIR}/FrameTimes.cpp)
target_link_libraries(frame_bench PRIVATE mc_bench_world)
if(TARGET assets)
  add_dependencies(frame_bench assets)
endif()
