#pragma once

#include "game/board/GameStatistics.h"

// The score formulas of the puzzle mode.
class PuzzleStatistics : public GameStatistics {};
