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

# The desktop entry and the AppStream metadata as the desktop's own tools read them.
add_test(NAME desktop_entry_valid
         COMMAND desktop-file-validate ${MC_ROOT}/app/marble-cove.desktop)
add_test(NAME metainfo_valid COMMAND appstreamcli validate --no-net --pedantic ${MC_METAINFO_FILE})
set_tests_properties(desktop_entry_valid metainfo_valid PROPERTIES FAIL_REGULAR_EXPRESSION
                     "warning|error|^[EWIP]:")
if(TARGET app_tests)
  target_compile_definitions(app_tests PRIVATE MC_METAINFO_FILE="${MC_METAINFO_FILE}"
                             MC_MAN_PAGE="${MC_MAN_PAGE}")
endif()
