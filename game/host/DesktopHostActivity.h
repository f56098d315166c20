#pragma once

#include "game/host/HostActivity.h"

// The host on a desktop computer: there are no ad services and no store page. Each call is
// logged and does nothing else. No rewarded ad can be watched, so no reward is ever earned
// and a lost level is never skipped for free.
class DesktopHostActivity : public HostActivity {
public:
    bool callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature) override;
    bool callStaticBooleanMethod(const std::string& className, const std::string& method,
                                 const std::string& signature, bool& result) override;
};
