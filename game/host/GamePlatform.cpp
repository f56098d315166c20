/*
 * Keeps one shared object that counts games and passes ad requests to a replaceable delegate. The
 * static calls create it on demand, so no set-up call is needed.
 */
#include "game/host/GamePlatform.h"

#include <random>

#include "game/host/AndroidPlatformDelegate.h"

namespace {

// Holding the object in a slot lets purge destroy it; the next sharedInstance call builds a new
// one with count 0, the default delegate and the default random source.
std::unique_ptr<GamePlatform>& platformSlot() {
    static std::unique_ptr<GamePlatform> platform;
    return platform;
}

uint32_t drawFromDevice() {
    static std::random_device device;
    return device();
}

}  // namespace

GamePlatform::GamePlatform()
    : delegate(std::make_unique<AndroidPlatformDelegate>()), random(drawFromDevice) {}

GamePlatform* GamePlatform::sharedInstance() {
    std::unique_ptr<GamePlatform>& platform = platformSlot();
    if (!platform) {
        platform.reset(new GamePlatform());
    }
    return platform.get();
}

void GamePlatform::purge() {
    platformSlot().reset();
}

void GamePlatform::setRandomSource(RandomSource source) {
    // An empty source restores the device, so random can always be called.
    random = source ? std::move(source) : RandomSource(drawFromDevice);
}

void GamePlatform::setDelegate(std::unique_ptr<PlatformDelegate> newDelegate) {
    delegate = newDelegate ? std::move(newDelegate) : std::make_unique<AndroidPlatformDelegate>();
}

void GamePlatform::addPlayTimes(GameModes /*mode*/) {
    ++sharedInstance()->playTimes;
}

void GamePlatform::showRewardAD() {
    sharedInstance()->delegate->showRewardAD();
}

void GamePlatform::showSpotAD() {
    GamePlatform* platform = sharedInstance();
    // The coin is tossed anew on each call. With one game counted, an even draw shows nothing and
    // keeps the count, and an odd draw on the next call shows the ad. With no game counted neither
    // threshold is met.
    const int threshold = (platform->random() % 2 == 1) ? ODD_THRESHOLD : EVEN_THRESHOLD;
    if (platform->playTimes >= threshold) {
        platform->delegate->showSpotAD();
        platform->playTimes = 0;
    }
}
