#pragma once

// The host's reward state and rating page.
class PlatformUtils {
public:
    // The host bridge needs no preparation.
    static void init() {}
    // True only if a rewarded ad was watched to the end since the last reset; false when the
    // host cannot say.
    static bool getRewardInfo();
    static void resetRewardInfo();
    static void doRateMe();
};
