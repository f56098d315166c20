# The floor of the display path: a window that is only cleared and presented 60 times a second.
add_executable(bare_sdl_loop ${CMAKE_CURRENT_LIST_DIR}/BareLoop.cpp)
target_link_libraries(bare_sdl_loop PRIVATE SDL2::SDL2)
