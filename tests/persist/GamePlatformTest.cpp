/*
 * Checks when the game asks its host for an interstitial, a reward or a rating. The fixture puts a
 * recording host behind HostActivity and feeds GamePlatform its random numbers from a queue, so a
 * test picks the draw, calls the game's functions and counts what reached the host. The last two
 * tests turn to the desktop host, which logs a refusal instead of showing an ad. A draw has to be
 * queued before showSpotAD() runs.
 */
#include <deque>

#include "game/host/DesktopHostActivity.h"
#include "game/host/GamePlatform.h"
#include "game/host/HostActivity.h"
#include "game/host/PlatformUtils.h"
#include "game/host/RecordingHostActivity.h"
#include "tests/persist/PersistTestBase.h"

namespace {

class GamePlatformTest : public PersistTestBase {
protected:
    void SetUp() override {
        PersistTestBase::SetUp();
        HostActivity::install(&host);
        // The lambda keeps a pointer to this fixture, so it must not run once the test is over;
        // the base TearDown() purges GamePlatform. An empty queue yields 0, which is an even draw.
        GamePlatform::sharedInstance()->setRandomSource([this] {
            const uint32_t next = draws.empty() ? 0 : draws.front();
            if (!draws.empty()) {
                draws.pop_front();
            }
            return next;
        });
    }
    void TearDown() override {
        // The host is a member of the fixture, so it is uninstalled before the fixture is
        // destroyed.
        HostActivity::install(nullptr);
        PersistTestBase::TearDown();
    }
    int interstitials() const { return host.countCalls("showSpotAd"); }

    RecordingHostActivity host;
    std::deque<uint32_t> draws;
};

TEST_F(GamePlatformTest, AnOddDrawShowsTheInterstitialAfterOneGame) {
    GamePlatform::addPlayTimes(MODE_CLASSICAL);
    draws = {7};
    GamePlatform::showSpotAD();
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(GamePlatform::sharedInstance()->getPlayTimes(), 0);
}

TEST_F(GamePlatformTest, AnEvenDrawWaitsForASecondGame) {
    GamePlatform::addPlayTimes(MODE_PUZZLE);
    // An even draw asks for two games: after one the count stays at 1 and no ad shows, after the
    // second the ad shows and the count returns to 0. 4294967294 would be -2 as a signed int, so
    // it tries parity near the top of the unsigned range.
    draws = {4, 4294967294u};
    GamePlatform::showSpotAD();
    EXPECT_EQ(interstitials(), 0);
    EXPECT_EQ(GamePlatform::sharedInstance()->getPlayTimes(), 1);

    GamePlatform::addPlayTimes(MODE_ARCADE);
    GamePlatform::showSpotAD();
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(GamePlatform::sharedInstance()->getPlayTimes(), 0);
}

TEST_F(GamePlatformTest, NoGamePlayedShowsNothing) {
    draws = {1, 4294967295u};
    GamePlatform::showSpotAD();
    GamePlatform::showSpotAD();
    EXPECT_EQ(interstitials(), 0);
}

TEST_F(GamePlatformTest, ARewardWatchedToTheEndIsReportedUntilReset) {
    EXPECT_FALSE(PlatformUtils::getRewardInfo());
    GamePlatform::showRewardAD();
    EXPECT_FALSE(PlatformUtils::getRewardInfo());

    host.setWatchesRewardedAds(true);
    GamePlatform::showRewardAD();
    EXPECT_TRUE(PlatformUtils::getRewardInfo());
    // Asked twice because reading must not use the reward up; resetRewardInfo() clears it.
    EXPECT_TRUE(PlatformUtils::getRewardInfo());
    PlatformUtils::resetRewardInfo();
    EXPECT_FALSE(PlatformUtils::getRewardInfo());
    EXPECT_EQ(host.countCalls("showRewardAD"), 2);
}

TEST_F(GamePlatformTest, AHostWithoutAMethodIsNotCalledAndAnswersFalse) {
    // Granted first, so that the false below is owed to the removed method and not to a missing
    // reward.
    host.grantReward();
    host.removeMethod("getRewardInfo");
    host.removeMethod("showSpotAd");
    EXPECT_FALSE(PlatformUtils::getRewardInfo());
    GamePlatform::addPlayTimes(MODE_CLASSICAL);
    draws = {1};
    GamePlatform::showSpotAD();
    EXPECT_EQ(interstitials(), 0);
    EXPECT_TRUE(host.getCalls().empty());
}

TEST_F(GamePlatformTest, RateMeGoesToTheHost) {
    PlatformUtils::doRateMe();
    EXPECT_EQ(host.getCalls(), std::vector<std::string>{"doRateMe"});
}

TEST_F(GamePlatformTest, TheDesktopHostShowsNoAdsAndNeverGrantsAReward) {
    HostActivity::install(nullptr);
    GamePlatform::addPlayTimes(MODE_CLASSICAL);
    draws = {1};
    GamePlatform::showSpotAD();
    GamePlatform::showRewardAD();
    EXPECT_FALSE(PlatformUtils::getRewardInfo());
    PlatformUtils::resetRewardInfo();
    PlatformUtils::doRateMe();
    EXPECT_TRUE(logged("[DesktopHost] showSpotAd: not available on the desktop"));
    EXPECT_TRUE(logged("[DesktopHost] showRewardAD: not available on the desktop"));
    EXPECT_TRUE(logged("[DesktopHost] doRateMe: not available on the desktop"));
    EXPECT_TRUE(host.getCalls().empty());
}

TEST_F(GamePlatformTest, TheDesktopHostKnowsOnlyTheGamesMethods) {
    DesktopHostActivity desktop;
    // Starts as true, so the false at the end must have been written by a call. The return value
    // tells whether class, name and signature matched.
    bool result = true;
    EXPECT_FALSE(desktop.callStaticVoidMethod(HostActivity::HOST_CLASS, "launchMissiles", "()V"));
    EXPECT_FALSE(desktop.callStaticVoidMethod("com/other/Activity", "showSpotAd", "()V"));
    EXPECT_FALSE(desktop.callStaticVoidMethod(HostActivity::HOST_CLASS, "showSpotAd", "(I)V"));
    EXPECT_FALSE(
        desktop.callStaticBooleanMethod(HostActivity::HOST_CLASS, "getRewardInfo", "()V", result));
    EXPECT_TRUE(
        desktop.callStaticBooleanMethod(HostActivity::HOST_CLASS, "getRewardInfo", "()Z", result));
    EXPECT_FALSE(result);
}

}  // namespace
