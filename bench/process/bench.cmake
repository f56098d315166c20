# Whole-process figures of the launcher and the bare display loop (wall, CPU, peak memory).
add_executable(process_probe ${CMAKE_CURRENT_LIST_DIR}/ProcessProbe.cpp)
