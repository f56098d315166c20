// A particle effect file, loaded by name and run for a second of frames.
#include <cstddef>
#include <cstdint>

#include "engine/core/ParticleSystem.h"
#include "engine/core/RefPtr.h"
#include "tests/fuzz/FuzzWorld.h"

namespace {
constexpr int FRAMES = 60;
constexpr float FRAME_SECONDS = 1.0f / 60.0f;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::start(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::writeScratch("effects/fuzz.plist", data, size);
    reef::RefPtr<reef::ParticleSystem> effect(reef::ParticleSystem::create("effects/fuzz.plist"));
    effect->resetSystem();
    for (int frame = 0; frame < FRAMES; ++frame) {
        effect->update(FRAME_SECONDS);
    }
    effect.reset();
    FuzzWorld::drain();
    return 0;
}
