#pragma once

#include <string>

// The host activity around the game (on a phone: the Android activity with the ad services).
// The game reaches its static methods by class, name and type signature; a method the host
// does not have is not called and the lookup answers false.
class HostActivity {
public:
    static constexpr const char* HOST_CLASS = "com/tallowfin/marble_cove/MainActivity";

    virtual ~HostActivity() = default;

    // A "()V" method: false when the host has no such method.
    virtual bool callStaticVoidMethod(const std::string& className, const std::string& method,
                                      const std::string& signature) = 0;
    // A "()Z" method: false when the host has no such method, otherwise its answer in result.
    virtual bool callStaticBooleanMethod(const std::string& className, const std::string& method,
                                         const std::string& signature, bool& result) = 0;

    // The host the game talks to; the desktop host unless another was installed. Borrowed:
    // whoever installs a host uninstalls it (nullptr) before it dies.
    static HostActivity& current();
    static void install(HostActivity* host);
};
