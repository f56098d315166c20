// The saved arcade run, as the settings store hands it to the arcade scene.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/core/UserDefault.h"
#include "game/board/BubbleGrid.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/persist/GameConfig.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::start(true);
    return 0;
}

// Any saved text gives a playable board, and saving that board gives a text that reads back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reef::UserDefault::destroyInstance();
    FuzzWorld::clearScratch();
    reef::UserDefault::getInstance().setStringForKey(
        GameConfig::KEY_ARCADE_SESSION, std::string(reinterpret_cast<const char*>(data), size));
    ArcadeSessionManager* session = ArcadeSessionManager::sharedArcadeSessionManager();
    reef::RefPtr<BubbleGrid> board(session->loadBubbleGrid());
    if (!board) {
        __builtin_trap();
    }
    const std::string saved = session->toText(board.get());
    reef::UserDefault::getInstance().setStringForKey(GameConfig::KEY_ARCADE_SESSION, saved);
    reef::RefPtr<BubbleGrid> again(session->loadBubbleGrid());
    if (!again || session->toText(again.get()) != saved) {
        __builtin_trap();
    }
    ArcadeSessionManager::purgeArcadeSessionManager();
    FuzzWorld::drain();
    return 0;
}
