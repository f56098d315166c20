#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/host/HostActivity.h"

// A host for tests and scripted runs: it remembers every call the game makes, can be told
// that the player watches rewarded ads to the end, and can lack methods like an old host.
class RecordingHostActivity : public HostActivity {
public:
    bool callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature) override;
    bool callStaticBooleanMethod(const std::string& className, const std::string& method,
                                 const std::string& signature, bool& result) override;

    // The next rewarded ad shown is watched to the end.
    void setWatchesRewardedAds(bool watches) { watchesRewardedAds = watches; }
    void grantReward() { rewardEarned = true; }
    bool isRewardEarned() const { return rewardEarned; }
    void removeMethod(const std::string& method) { missing.insert(method); }

    const std::vector<std::string>& getCalls() const { return calls; }
    int countCalls(const std::string& method) const;

private:
    bool has(const std::string& className, const std::string& method) const;

    std::vector<std::string> calls;
    std::set<std::string> missing;
    bool watchesRewardedAds = false;
    bool rewardEarned = false;
};
