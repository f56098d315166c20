mc_add_test_suite(screens_tests screens marble_game reef_headless reef_core)
# Whole runs of the game's program, and of its installed copy.
if(TARGET screens_tests AND TARGET marble-cove)
  add_dependencies(screens_tests marble-cove)
  target_compile_definitions(screens_tests PRIVATE MC_GAME_PROGRAM="$<TARGET_FILE:marble-cove>"
                             MC_CMAKE_COMMAND="${CMAKE_COMMAND}")
endif()
