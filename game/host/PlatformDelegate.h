#pragma once

// What the game asks of the platform's ad services; the base shows nothing.
class PlatformDelegate {
public:
    virtual ~PlatformDelegate() = default;
    virtual void showSpotAD() {}
    virtual void showRewardAD() {}
};
