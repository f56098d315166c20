#pragma once

#include "game/persist/ArcadeSessionManager.h"

// The arcade run that the arcade scene and its board layer both read and advance.
inline ArcadeSessionManager* arcadeSession() {
    return ArcadeSessionManager::sharedArcadeSessionManager();
}
