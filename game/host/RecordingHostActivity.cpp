/*
 * Plays the host in memory: a call must name a method that is present on the host class, with a
 * signature HostMethods accepts, before it is recorded. Showing a rewarded ad can then set the
 * reward flag, the reset clears it and a boolean call reads it.
 */
#include "game/host/RecordingHostActivity.h"

#include <algorithm>

#include "game/host/HostMethods.h"

bool RecordingHostActivity::has(const std::string& className, const std::string& method) const {
    return className == HOST_CLASS && missing.count(method) == 0;
}

bool RecordingHostActivity::callStaticVoidMethod(const std::string& className,
                                                 const std::string& method,
                                                 const std::string& signature) {
    // A refused call is not recorded and leaves the reward flag alone, so countCalls counts
    // accepted calls only.
    if (!has(className, method) || !HostMethods::isVoidMethod(method, signature)) {
        return false;
    }
    calls.push_back(method);
    if (method == HostMethods::SHOW_REWARD_AD && watchesRewardedAds) {
        rewardEarned = true;
    } else if (method == HostMethods::RESET_REWARD_INFO) {
        rewardEarned = false;
    }
    return true;
}

bool RecordingHostActivity::callStaticBooleanMethod(const std::string& className,
                                                    const std::string& method,
                                                    const std::string& signature, bool& result) {
    // On refusal `result` keeps the caller's value.
    if (!has(className, method) || !HostMethods::isBooleanMethod(method, signature)) {
        return false;
    }
    calls.push_back(method);
    result = rewardEarned;
    return true;
}

int RecordingHostActivity::countCalls(const std::string& method) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), method));
}
