#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr size_t READ_CHUNK = 64 * 1024;

struct Verb {
    const char* name;
    InputScript::Kinds kind;
    bool takesPoint;
    bool liftsNextFrame;  // a tap: down now, up on the next frame
};

constexpr std::array<Verb, 7> VERBS{{
    {"down", InputScript::Kinds::TOUCH_DOWN, true, false},
    {"move", InputScript::Kinds::TOUCH_MOVE, true, false},
    {"up", InputScript::Kinds::TOUCH_UP, true, false},
    {"cancel", InputScript::Kinds::TOUCH_CANCEL, true, false},
    {"tap", InputScript::Kinds::TOUCH_DOWN, true, true},
    {"back", InputScript::Kinds::BACK, false, false},
    {"quit", InputScript::Kinds::QUIT, false, false},
}};

const Verb* findVerb(const std::string& word) {
    for (const Verb& verb : VERBS) {
        if (word == verb.name) return &verb;
    }
    return nullptr;
}

bool readInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool readFloat(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// A word as a message shows it: a long one cut short, so one bad line cannot flood the terminal.
std::string quote(const std::string& word) {
    if (word.size() <= InputScript::MAX_QUOTED) return "'" + word + "'";
    return "'" + word.substr(0, InputScript::MAX_QUOTED) + "...'";
}

std::vector<std::string> splitWords(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Reads "X Y [ID]" from words[2] on; returns the reason when it is bad.
std::string readPoint(const std::vector<std::string>& words, InputScript::Event& event) {
    if (!readFloat(words[2], event.x) || event.x < 0.0f || event.x > InputScript::DESIGN_WIDTH) {
        return "x " + quote(words[2]) + " is not a number from 0 to 640";
    }
    if (!readFloat(words[3], event.y) || event.y < 0.0f || event.y > InputScript::DESIGN_HEIGHT) {
        return "y " + quote(words[3]) + " is not a number from 0 to 1136";
    }
    if (words.size() == 5 && (!readInt(words[4], event.touchId) || event.touchId < 0 ||
                              event.touchId > InputScript::MAX_TOUCH_ID)) {
        return "touch id " + quote(words[4]) + " is not a whole number from 0 to 9";
    }
    return "";
}

// Reads one non-empty line into one event (two for a tap); returns the reason when it is bad.
std::string parseLine(const std::vector<std::string>& words, int lineNumber,
                      std::vector<InputScript::Event>& events) {
    InputScript::Event event;
    event.sourceLine = lineNumber;
    if (!readInt(words[0], event.frame) || event.frame < 1 ||
        event.frame > InputScript::MAX_FRAME) {
        return "frame " + quote(words[0]) + " is not a whole number from 1 to " +
               std::to_string(InputScript::MAX_FRAME);
    }
    if (words.size() < 2) return "missing event after frame " + words[0];
    const Verb* verb = findVerb(words[1]);
    if (verb == nullptr) return "unknown event " + quote(words[1]);
    event.kind = verb->kind;
    const std::string name = verb->name;
    if (!verb->takesPoint && words.size() != 2) return "'" + name + "' takes no arguments";
    if (verb->takesPoint) {
        if (words.size() < 4 || words.size() > 5)
            return "'" + name + "' needs X Y and an optional ID";
        const std::string reason = readPoint(words, event);
        if (!reason.empty()) return reason;
    }
    events.push_back(event);
    if (verb->liftsNextFrame) {
        event.frame += 1;
        event.kind = InputScript::Kinds::TOUCH_UP;
        events.push_back(event);
    }
    return "";
}

// A finger has to be down to move or lift, and up to go down: a script that breaks this would
// feed the game touches no player can make.
std::string checkFingers(const std::vector<InputScript::Event>& events, int& badLine) {
    std::map<int, bool> down;
    for (const InputScript::Event& event : events) {
        badLine = event.sourceLine;
        const bool isDown = down[event.touchId];
        switch (event.kind) {
            case InputScript::Kinds::TOUCH_DOWN:
                if (isDown) return "finger " + std::to_string(event.touchId) + " is already down";
                down[event.touchId] = true;
                break;
            case InputScript::Kinds::TOUCH_MOVE:
            case InputScript::Kinds::TOUCH_UP:
            case InputScript::Kinds::TOUCH_CANCEL:
                if (!isDown) return "finger " + std::to_string(event.touchId) + " is not down";
                down[event.touchId] = event.kind == InputScript::Kinds::TOUCH_MOVE;
                break;
            case InputScript::Kinds::BACK:
            case InputScript::Kinds::QUIT:
                break;
        }
    }
    return "";
}

}  // namespace

bool InputScript::parse(const std::string& text, const std::string& sourceName, InputScript& out,
                        std::string& error) {
    std::vector<Event> events;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    int previousFrame = 0;
    auto fail = [&](int at, const std::string& reason) {
        error = sourceName + ":" + std::to_string(at) + ": " + reason;
        return false;
    };
    if (text.size() > MAX_SCRIPT_BYTES) {
        error = sourceName + ": the input script is larger than " +
                std::to_string(MAX_SCRIPT_BYTES >> 20) + " MiB";
        return false;
    }
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.size() > MAX_LINE_LENGTH) {
            return fail(lineNumber,
                        "line longer than " + std::to_string(MAX_LINE_LENGTH) + " characters");
        }
        const std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        const size_t first = events.size();
        const std::string reason = parseLine(words, lineNumber, events);
        if (!reason.empty()) return fail(lineNumber, reason);
        const int frame = events[first].frame;
        if (frame < previousFrame) {
            return fail(lineNumber, "frame " + std::to_string(frame) + " comes after frame " +
                                        std::to_string(previousFrame));
        }
        previousFrame = frame;
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    int badLine = 0;
    const std::string reason = checkFingers(events, badLine);
    if (!reason.empty()) return fail(badLine, reason);
    out.allEvents = std::move(events);
    return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
    std::error_code ignored;
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path, ignored)) {
        error = path + ": cannot read the input script";
        return false;
    }
    // Reading stops one chunk past the limit: enough to tell a script that is too large.
    std::string text;
    std::array<char, READ_CHUNK> chunk;
    while (text.size() <= MAX_SCRIPT_BYTES && file) {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<size_t>(file.gcount()));
    }
    if (file.bad()) {
        error = path + ": cannot read the input script";
        return false;
    }
    return parse(text, path, out, error);
}

int InputScript::lastFrame() const {
    return allEvents.empty() ? 0 : allEvents.back().frame;
}
