// The table of the game's texts, read from its property list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/FileUtils.h"
#include "game/present/TextFactory.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::start(false);
    return 0;
}

// Whatever the file held, each text key answers its text and every other key the fallback.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::writeScratch(TextFactory::TEXT_FILE, data, size);
    TextFactory::purge();
    const TextFactory* texts = TextFactory::sharedInstance();
    const reef::ValueMap map = reef::FileUtils::getInstance().getValueMapFromData(
        reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : map) {
        const bool isText = value.getType() == reef::Value::Type::STRING;
        const std::string expected = isText ? value.asString() : TextFactory::UNDEFINED;
        if (texts->get(key) != expected) {
            __builtin_trap();
        }
    }
    TextFactory::purge();
    return 0;
}
