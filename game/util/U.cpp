/*
 * Logs the text through a fixed "%s", so percent signs in it print as they are; null gives empty
 * text.
 */
#include "game/util/U.h"

#include "engine/core/Log.h"

void U::dout(const char* text) {
    reef::logDebug("%s", text != nullptr ? text : "");
}
