/*
 * Plays sound files through the Director's backend, loading each on first use and keeping its
 * handle by path. Preloading, playing, stopping and ending all start with currentBackend, which
 * drops the stored handles when the backend has changed, so soundFor works only with handles of
 * the backend it is given.
 */
#include "engine/core/AudioEngine.h"

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"

namespace reef {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

// Handles belong to the backend that loaded them; a new backend starts from nothing.
Backend* AudioEngine::currentBackend() {
    Backend* backend = Director::getInstance().getBackend();
    if (backend != soundsBackend) {
        sounds.clear();
        soundsBackend = backend;
    }
    return backend;
}

SoundHandle AudioEngine::soundFor(const std::string& path, Backend* backend) {
    auto known = sounds.find(path);
    if (known != sounds.end()) {
        return known->second;
    }
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    const SoundHandle handle = fullPath.empty() ? 0 : backend->loadSound(fullPath);
    // A file that failed is tried again next time: it may appear once search paths are set.
    if (handle != 0) {
        // The key is the name as asked for, not the full path, so a loaded sound keeps its handle
        // even if the search paths change later.
        sounds[path] = handle;
    }
    return handle;
}

void AudioEngine::preloadEffect(const std::string& path) {
    Backend* backend = currentBackend();
    if (backend != nullptr) {
        soundFor(path, backend);
    }
}

unsigned AudioEngine::playEffect(const std::string& path, bool /*loop*/, float /*pitch*/,
                                 float /*pan*/, float /*gain*/) {
    Backend* backend = currentBackend();
    if (backend == nullptr) {
        return 0;
    }
    const SoundHandle handle = soundFor(path, backend);
    if (handle == 0) {
        return 0;
    }
    backend->playSound(handle);
    // Raised before it is returned, so the first play answers 1; two plays of one file get two
    // ids.
    return ++lastPlayId;
}

void AudioEngine::stopAllEffects() {
    Backend* backend = currentBackend();
    if (backend != nullptr) {
        backend->stopAllSounds();
    }
}

void AudioEngine::end() {
    Backend* backend = currentBackend();
    if (backend != nullptr) {
        // Playback stops first, so no sound is still running from a handle as it is released.
        backend->stopAllSounds();
        for (const auto& [path, handle] : sounds) {
            backend->releaseSound(handle);
        }
    }
    sounds.clear();
}

void AudioEngine::forgetBackend() {
    sounds.clear();
    soundsBackend = nullptr;
}

}  // namespace reef
