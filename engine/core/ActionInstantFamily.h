#pragma once

// Every instant action, for callers that include "engine/core/ActionInstant.h" to reach
// them. Each member includes only ActionInstant.h, never another member.
#include "engine/core/CallFunc.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/FlipX.h"
#include "engine/core/Hide.h"
#include "engine/core/Place.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/Show.h"
