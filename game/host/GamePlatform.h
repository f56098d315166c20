#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/board/GameEnums.h"
#include "game/host/PlatformDelegate.h"

// The game's side of the ads: it counts the games played and decides when the interstitial
// may be shown.
class GamePlatform {
public:
    using RandomSource = std::function<uint32_t()>;

    static GamePlatform* sharedInstance();
    static void purge();

    // Called whenever a game scene of any mode is created; the mode does not matter.
    static void addPlayTimes(GameModes mode);
    static void showRewardAD();
    // The interstitial after one game or after two, by a coin toss: it is shown once the play
    // count reaches the threshold (1 for an odd draw, 2 for an even one), which resets the count.
    static void showSpotAD();

    int getPlayTimes() const { return playTimes; }
    // Tests draw known numbers; the default source is the platform's random device.
    void setRandomSource(RandomSource source);
    // Tests install their own delegate; the game uses the host activity's.
    void setDelegate(std::unique_ptr<PlatformDelegate> newDelegate);

    static constexpr int ODD_THRESHOLD = 1;
    static constexpr int EVEN_THRESHOLD = 2;

private:
    GamePlatform();

    std::unique_ptr<PlatformDelegate> delegate;
    RandomSource random;
    int32_t playTimes = 0;
};
