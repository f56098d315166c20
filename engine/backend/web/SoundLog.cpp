#include "engine/backend/web/SoundLog.h"

#include "engine/core/Log.h"

namespace reef {

namespace {

// The name the game asked for ("sounds/win.ogg"), without the folder it was found in.
std::string assetName(const std::string& fullPath) {
    const std::size_t folder = fullPath.rfind("sounds/");
    return folder == std::string::npos ? fullPath : fullPath.substr(folder);
}

}  // namespace

SoundHandle SoundLog::loadSound(const std::string& fullPath) {
    const SoundHandle sound = inner.loadSound(fullPath);
    if (sound != 0) names[sound] = assetName(fullPath);
    return sound;
}

void SoundLog::playSound(SoundHandle sound) {
    inner.playSound(sound);
    auto found = names.find(sound);
    if (found != names.end()) log("%s%s", PREFIX, found->second.c_str());
}

void SoundLog::releaseSound(SoundHandle sound) {
    inner.releaseSound(sound);
    names.erase(sound);
}

}  // namespace reef
