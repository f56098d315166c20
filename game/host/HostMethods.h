/*
 * Gives the callers and the desktop host one shared list of method names, so both sides agree on
 * the spelling. A new method needs its constant and an entry in one of the two checks, or
 * DesktopHostActivity reports it as not found.
 */
#pragma once

#include <string>

// The names and type signatures of the host activity's methods that the game calls.
class HostMethods {
public:
    // Names are compared exactly, including case: this one ends in "Ad", the next in "AD".
    static constexpr const char* SHOW_SPOT_AD = "showSpotAd";
    static constexpr const char* SHOW_REWARD_AD = "showRewardAD";
    static constexpr const char* GET_REWARD_INFO = "getRewardInfo";
    static constexpr const char* RESET_REWARD_INFO = "resetRewardInfo";
    static constexpr const char* DO_RATE_ME = "doRateMe";
    static constexpr const char* VOID_SIGNATURE = "()V";
    static constexpr const char* BOOLEAN_SIGNATURE = "()Z";

    // Name and signature must fit together: "showSpotAd" with "()Z" fails both checks.
    static bool isVoidMethod(const std::string& method, const std::string& signature) {
        return signature == VOID_SIGNATURE && (method == SHOW_SPOT_AD || method == SHOW_REWARD_AD ||
                                               method == RESET_REWARD_INFO || method == DO_RATE_ME);
    }
    static bool isBooleanMethod(const std::string& method, const std::string& signature) {
        return signature == BOOLEAN_SIGNATURE && method == GET_REWARD_INFO;
    }
};
