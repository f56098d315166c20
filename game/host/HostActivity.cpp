/*
 * Selects the host that calls go to: the installed pointer, which is not owned here, or a built-in
 * desktop host while that pointer is null.
 */
#include "game/host/HostActivity.h"

#include "game/host/DesktopHostActivity.h"

namespace {

HostActivity*& installed() {
    static HostActivity* host = nullptr;
    return host;
}

}  // namespace

HostActivity& HostActivity::current() {
    static DesktopHostActivity desktop;
    HostActivity* host = installed();
    return host != nullptr ? *host : desktop;
}

void HostActivity::install(HostActivity* host) {
    installed() = host;
}
