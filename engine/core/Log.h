#pragma once

#include <functional>
#include <string>

namespace reef {

/// printf-style, one line per call (the newline is added here).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Tests capture the log lines; the default sink writes to stdout.
void setLogSink(std::function<void(const std::string&)> sink);
void resetLogSink();

}  // namespace reef
