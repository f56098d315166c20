#pragma once

#include "game/board/GameStatistics.h"

// The score formulas of the classical mode.
class ClassicalStatistics : public GameStatistics {};
