#pragma once

#include "game/host/PlatformDelegate.h"

// Ads through the host activity's "showSpotAd" and "showRewardAD" methods.
class AndroidPlatformDelegate : public PlatformDelegate {
public:
    void showSpotAD() override;
    void showRewardAD() override;
};
