#pragma once

#include <string>

#include "engine/core/Backend.h"

namespace reef {

// A backend that can keep a picture of what it shows: the launcher's --screenshot.
class ScreenshotBackend : public Backend {
public:
    // Writes the frame last passed to render() as a PNG of the window's size; false (and a log
    // line) when it cannot be written.
    virtual bool saveScreenshot(const std::string& path) = 0;
};

}  // namespace reef
