/*
 * Stands in for the phone's host by recognising the same class, names and signatures, so callers
 * get the same found or not found answer without any service behind it.
 */
#include "game/host/DesktopHostActivity.h"

#include "engine/core/Log.h"
#include "game/host/HostMethods.h"

bool DesktopHostActivity::callStaticVoidMethod(const std::string& className,
                                               const std::string& method,
                                               const std::string& signature) {
    if (className != HOST_CLASS || !HostMethods::isVoidMethod(method, signature)) {
        return false;
    }
    reef::logDebug("[DesktopHost] %s: not available on the desktop", method.c_str());
    return true;
}

bool DesktopHostActivity::callStaticBooleanMethod(const std::string& className,
                                                  const std::string& method,
                                                  const std::string& signature, bool& result) {
    if (className != HOST_CLASS || !HostMethods::isBooleanMethod(method, signature)) {
        // The caller's result is left untouched here, so it means something only when the return
        // value is true.
        return false;
    }
    // Two answers are given: the method exists (return true), and it says no (result false).
    result = false;
    return true;
}
