#pragma once

#include "game/board/GameStatistics.h"

// The score formulas of the arcade mode.
class ArcadeStatistics : public GameStatistics {};
