#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace reef {

namespace {

void writeToStdout(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> current = writeToStdout;
    return current;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    sink()(line);
}

void setLogSink(std::function<void(const std::string&)> newSink) {
    sink() = newSink ? std::move(newSink) : writeToStdout;
}

void resetLogSink() {
    sink() = writeToStdout;
}

}  // namespace reef
