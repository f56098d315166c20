mc_add_test_suite(app_tests app marble_launcher reef_headless reef_core)
# Whole-process runs of the launcher around the engine's demo scene, of the game's program and of
# the tools, through their real command lines.
if(TARGET app_tests)
  add_dependencies(app_tests reef-demo marble-cove assetgen levelgen levelcheck)
  target_compile_definitions(app_tests PRIVATE
    MC_DEMO_PROGRAM="$<TARGET_FILE:reef-demo>" MC_GAME_PROGRAM="$<TARGET_FILE:marble-cove>"
    MC_ASSETGEN_PROGRAM="$<TARGET_FILE:assetgen>" MC_LEVELGEN_PROGRAM="$<TARGET_FILE:levelgen>"
    MC_LEVELCHECK_PROGRAM="$<TARGET_FILE:levelcheck>" MC_PROJECT_VERSION="${PROJECT_VERSION}")
endif()
