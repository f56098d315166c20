// The stored records text of the classical and puzzle levels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/RefPtr.h"
#include "game/persist/AchivementManager.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::start(false);
    return 0;
}

// Whatever a text held, the records it gave are written and read back to the same records.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AchivementManager* manager = AchivementManager::sharedAchivementManager();
    AchivementManager::RecordMap first;
    manager->initRecord(std::string(reinterpret_cast<const char*>(data), size), first);
    const std::string written = AchivementManager::toText(first);
    AchivementManager::RecordMap second;
    manager->initRecord(written, second);
    if (AchivementManager::toText(second) != written || second.size() != first.size()) {
        __builtin_trap();
    }
    FuzzWorld::drain();
    return 0;
}
