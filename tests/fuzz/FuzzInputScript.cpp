// The launcher's scripted input (--input FILE).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::start(false);
    return 0;
}

// A script that reads holds only events the launcher can deliver, in frame order; one that
// does not read says where and leaves the script as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputScript script;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!InputScript::parse(text, "fuzz", script, error)) {
        if (error.rfind("fuzz:", 0) != 0 || !script.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    int lastFrame = 1;
    for (const InputScript::Event& event : script.events()) {
        const bool inside = event.x >= 0.0f && event.x <= InputScript::DESIGN_WIDTH &&
                            event.y >= 0.0f && event.y <= InputScript::DESIGN_HEIGHT;
        if (event.frame < lastFrame || !inside || event.touchId < 0 ||
            event.touchId > InputScript::MAX_TOUCH_ID) {
            __builtin_trap();
        }
        lastFrame = event.frame;
    }
    return 0;
}
