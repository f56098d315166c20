// Property lists read from memory, and the particle definitions made of them.
#include <cstddef>
#include <cstdint>

#include "engine/core/FileUtils.h"
#include "engine/core/ParticleDefinition.h"
#include "engine/core/PlistReader.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::start(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const reef::ValueMap map = reef::FileUtils::getInstance().getValueMapFromData(text, size);
    reef::ParticleDefinition::fromValueMap(map);
    const reef::Value value = reef::PlistReader::parse(text, size);
    // A list that reads as a dictionary reads the same through both doors.
    if (value.getType() == reef::Value::Type::MAP && !(value.asValueMap() == map)) {
        __builtin_trap();
    }
    return 0;
}
