# The level files and their generator: every committed level file is checked, and the
# generator must make exactly the committed files again.
mc_add_test_suite(levels_tests levels levelgen_core)
