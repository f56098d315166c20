# The level files, their generator and the level bot: every committed level file is checked on
# its own and through the game's loader, the generator must make exactly the committed files
# again, and the bot must win a sample of levels in the real game screens.
mc_add_test_suite(levels_tests levels levelgen_core levelcheck_core marble_game reef_headless
  reef_core)
