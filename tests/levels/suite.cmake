# The level files and their generator: every committed level file is checked on its own and
# through the game's loader, and the generator must make exactly the committed files again.
mc_add_test_suite(levels_tests levels levelgen_core marble_game reef_headless reef_core)
