/*
 * Brackets one run of the engine's singletons: the constructor clears what an earlier run left
 * before attaching the new backend, and the destructor empties them again.
 */
#include "engine/core/EngineSession.h"

#include "engine/core/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/UserDefault.h"

namespace reef {

EngineSession::EngineSession(Backend& backend, const std::string& settingsFile) {
    Director& director = Director::getInstance();
    director.reset();
    AutoreleasePool::getInstance().drain();
    // The settings path changes only while no instance exists, here and in the destructor.
    UserDefault::destroyInstance();
    if (!settingsFile.empty()) {
        UserDefault::setFilePath(settingsFile);
    }
    director.setBackend(&backend);
}

EngineSession::~EngineSession() {
    Director& director = Director::getInstance();
    AudioEngine::getInstance().end();
    director.reset();
    director.setBackend(nullptr);
    UserDefault::destroyInstance();
    UserDefault::setFilePath("");
    AutoreleasePool::getInstance().drain();
}

}  // namespace reef
