/*
 * Formats printf-style messages and sends each line either to a sink that was set or to standard
 * error. The public functions differ only in the level they pass to write(). The lowest level
 * shown and the sink are shared by all callers and are changed without locking.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace reef {

namespace {

// Indexed by the LogLevel value, so the order must match the enum; logLevelFromName() also turns
// an index back into a level.
constexpr std::array<const char*, 3> LEVEL_NAMES = {"debug", "info", "warning"};

LogLevel& lowestShown() {
    // A static inside the function is set up on first use, so logging works even during the
    // start-up of other globals.
    static LogLevel level = LogLevel::INFO;
    return level;
}

using LogSink = std::function<void(const std::string&)>;

// The sink a test set, or none: then lines go to standard error.
LogSink& capturingSink() {
    static LogSink current;
    return current;
}

void writeToStderr(LogLevel level, const std::string& line) {
    // Levels compare by enum order: with INFO (1) as the lowest, DEBUG (0) is dropped.
    if (level < lowestShown()) return;
    std::fprintf(stderr, "%s: %s\n", logLevelName(level), line.c_str());
    std::fflush(stderr);
}

void write(LogLevel level, const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and the original stays valid
    // for the second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    // A formatting error gives a negative length and an empty message gives 0; both leave the line
    // empty.
    if (length > 0) {
        // One more byte holds the terminating zero that vsnprintf writes.
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    if (capturingSink()) {
        capturingSink()(line);
    } else {
        writeToStderr(level, line);
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::INFO, format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::DEBUG, format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::WARNING, format, args);
    va_end(args);
}

void setLogLevel(LogLevel lowest) {
    lowestShown() = lowest;
}

LogLevel getLogLevel() {
    return lowestShown();
}

bool logLevelFromName(const std::string& name, LogLevel& level) {
    for (size_t i = 0; i < LEVEL_NAMES.size(); ++i) {
        if (name == LEVEL_NAMES[i]) {
            level = static_cast<LogLevel>(i);
            return true;
        }
    }
    return false;
}

const char* logLevelName(LogLevel level) {
    return LEVEL_NAMES[static_cast<size_t>(level)];
}

void setLogSink(std::function<void(const std::string&)> sink) {
    capturingSink() = std::move(sink);
}

void resetLogSink() {
    // An empty function tests false in write(), which sends lines back to standard error.
    capturingSink() = nullptr;
}

}  // namespace reef
