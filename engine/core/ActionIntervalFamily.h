#pragma once

// Every interval action, for callers that include "engine/core/ActionInterval.h" to reach
// them. Each member includes only ActionInterval.h, never another member, so any of them
// can be the first header of a file.
#include "engine/core/Animate.h"
#include "engine/core/DelayTime.h"
#include "engine/core/FadeIn.h"
#include "engine/core/FadeOut.h"
#include "engine/core/FadeTo.h"
#include "engine/core/JumpBy.h"
#include "engine/core/JumpTo.h"
#include "engine/core/MoveBy.h"
#include "engine/core/MoveTo.h"
#include "engine/core/Repeat.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateBy.h"
#include "engine/core/RotateTo.h"
#include "engine/core/ScaleBy.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
