/*
 * Sends sounds to the audio engine. Each event method names one file and goes through playSound,
 * which checks the sound switch before the engine is asked to play. Preloading in init and the
 * shutdown in end ignore the switch.
 */
#include "game/present/AudioManager.h"

#include "engine/core/AudioEngine.h"
#include "game/persist/Config.h"

namespace {

// Neutral values: effects play at their recorded speed and volume, centred.
constexpr float PITCH = 1.0f;
constexpr float PAN = 0.0f;
constexpr float GAIN = 1.0f;

}  // namespace

// Preloads even while sound is off, so effects are ready if it is switched on later.
void AudioManager::init() {
    for (const char* file : PRELOADS) {
        reef::AudioEngine::getInstance().preloadEffect(file);
    }
}

void AudioManager::end() {
    reef::AudioEngine::getInstance().end();
}

void AudioManager::playSound(const std::string& file, bool loop) {
    // A muted sound is dropped, not kept for later. A loop already playing is not stopped here.
    if (!Config::isSoundOn()) {
        return;
    }
    reef::AudioEngine::getInstance().playEffect(file, loop, PITCH, PAN, GAIN);
}

void AudioManager::playFixBubble() {
    playSound(FIX_BUBBLE, false);
}
void AudioManager::playBomb() {
    playSound(BOMB, false);
}
void AudioManager::playLaser() {
    playSound(LASER, false);
}
void AudioManager::playLighting() {
    playSound(LIGHTING, false);
}
void AudioManager::playPushUp() {
    playSound(PUSH_UP, false);
}
void AudioManager::playPullDown() {
    playSound(PULL_DOWN, false);
}
void AudioManager::playRecoil() {
    playSound(RECOIL, false);
}
void AudioManager::playPressure() {
    playSound(PRESSURE, false);
}
void AudioManager::playWin() {
    playSound(WIN, false);
}
void AudioManager::playLose() {
    playSound(LOSE, false);
}
void AudioManager::playStar() {
    playSound(STAR, false);
}
void AudioManager::playSwitchBubble() {
    playSound(SWITCH_BUBBLE, false);
}
void AudioManager::playClearBubbles() {
    playSound(CLEAR_BUBBLES, false);
}
void AudioManager::playLocked() {
    playSound(LOCKED, false);
}
