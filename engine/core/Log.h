#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace reef {

/// How much a log line matters. The game's own lines are info (what start-up promises to say)
/// or debug (what a developer follows); warnings are things that went wrong and were survived.
enum class LogLevel : int32_t { DEBUG, INFO, WARNING };

/// printf-style, one line per call (the newline is added here): log() at info, logDebug() and
/// logWarning() at their levels.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// The default sink writes "level: text" to standard error, for lines at `lowest` or above
/// (info unless changed), so standard output stays free for what a program was asked to print.
void setLogLevel(LogLevel lowest);
LogLevel getLogLevel();
/// "debug", "info", "warning"; false for any other name.
bool logLevelFromName(const std::string& name, LogLevel& level);
const char* logLevelName(LogLevel level);

/// Tests capture the log lines: a sink set here gets every line's text, whatever its level.
void setLogSink(std::function<void(const std::string&)> sink);
void resetLogSink();

}  // namespace reef
