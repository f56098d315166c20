/*
 * Static calls through the current host activity to one host class, with the names and signatures
 * taken from HostMethods. The host holds the reward state, so no answer is cached here.
 */
#include "game/host/PlatformUtils.h"

#include "game/host/HostActivity.h"
#include "game/host/HostMethods.h"

bool PlatformUtils::getRewardInfo() {
    bool earned = false;
    const bool called = HostActivity::current().callStaticBooleanMethod(
        HostActivity::HOST_CLASS, HostMethods::GET_REWARD_INFO, HostMethods::BOOLEAN_SIGNATURE,
        earned);
    // An answer counts only when the call itself succeeded.
    return called && earned;
}

void PlatformUtils::resetRewardInfo() {
    HostActivity::current().callStaticVoidMethod(
        HostActivity::HOST_CLASS, HostMethods::RESET_REWARD_INFO, HostMethods::VOID_SIGNATURE);
}

void PlatformUtils::doRateMe() {
    HostActivity::current().callStaticVoidMethod(HostActivity::HOST_CLASS, HostMethods::DO_RATE_ME,
                                                 HostMethods::VOID_SIGNATURE);
}
