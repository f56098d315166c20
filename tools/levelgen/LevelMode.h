#pragma once

// The three modes, numbered as the game numbers its GameModes.
enum class LevelMode { CLASSICAL = 0, PUZZLE = 1, ARCADE = 2 };
