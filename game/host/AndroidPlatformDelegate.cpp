/*
 * Forwards both ad requests to whichever host is installed at the time of the call, and ignores
 * the answer, so a host lacking the method simply shows no ad.
 */
#include "game/host/AndroidPlatformDelegate.h"

#include "game/host/HostActivity.h"
#include "game/host/HostMethods.h"

void AndroidPlatformDelegate::showSpotAD() {
    HostActivity::current().callStaticVoidMethod(
        HostActivity::HOST_CLASS, HostMethods::SHOW_SPOT_AD, HostMethods::VOID_SIGNATURE);
}

void AndroidPlatformDelegate::showRewardAD() {
    HostActivity::current().callStaticVoidMethod(
        HostActivity::HOST_CLASS, HostMethods::SHOW_REWARD_AD, HostMethods::VOID_SIGNATURE);
}
