mc_add_test_suite(app_tests app marble_launcher reef_headless reef_core)
# Whole-process runs of the launcher around the engine's demo scene.
if(TARGET app_tests AND TARGET reef-demo)
  add_dependencies(app_tests reef-demo)
  target_compile_definitions(app_tests PRIVATE MC_DEMO_PROGRAM="$<TARGET_FILE:reef-demo>")
endif()
