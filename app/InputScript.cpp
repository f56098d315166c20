/*
 * Turns script text into a list of events sorted by frame, or into one message that names the bad
 * line. load reads the file and hands its text to parse, which splits each line into words, looks
 * the verb up in a table and lets the verb's argument type choose the reader for the rest. The
 * small readers return an empty string for success and the reason otherwise; parse puts the source
 * name and line in front of it. Finger order is checked last, over the sorted list, and only then
 * does the caller's script change.
 */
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

// One read's size, and so the most by which load can overshoot MAX_SCRIPT_BYTES.
constexpr size_t READ_CHUNK = 64 * 1024;

// What follows a verb's name.
enum class Arguments { NONE, POINT, KEY, BUTTON, VALUE, FOCUS };

// One row of the verb table: the event a verb starts with, the words it takes, and whether
// parseLine adds a second event to end the touch or press.
struct Verb {
    const char* name;
    InputScript::Kinds kind;
    Arguments arguments;
    bool liftsNextFrame;  // a tap: down now, up on the next frame
    bool releasesAtOnce;  // a key or pad press: released in the same frame
};

// The array size has to match the rows: a spare row would have a null name, which findVerb would
// then compare with a word. "tap" and "down" share a kind and differ only in the lift that
// follows.
constexpr std::array<Verb, 13> VERBS{{
    {"down", InputScript::Kinds::TOUCH_DOWN, Arguments::POINT, false, false},
    {"move", InputScript::Kinds::TOUCH_MOVE, Arguments::POINT, false, false},
    {"up", InputScript::Kinds::TOUCH_UP, Arguments::POINT, false, false},
    {"cancel", InputScript::Kinds::TOUCH_CANCEL, Arguments::POINT, false, false},
    {"tap", InputScript::Kinds::TOUCH_DOWN, Arguments::POINT, true, false},
    {"back", InputScript::Kinds::BACK, Arguments::NONE, false, false},
    {"quit", InputScript::Kinds::QUIT, Arguments::NONE, false, false},
    {"key", InputScript::Kinds::KEY_DOWN, Arguments::KEY, false, true},
    {"keydown", InputScript::Kinds::KEY_DOWN, Arguments::KEY, false, false},
    {"keyup", InputScript::Kinds::KEY_UP, Arguments::KEY, false, false},
    {"pad", InputScript::Kinds::PAD_DOWN, Arguments::BUTTON, false, true},
    {"stick", InputScript::Kinds::STICK, Arguments::VALUE, false, false},
    {"focus", InputScript::Kinds::FOCUS_LOST, Arguments::FOCUS, false, false},
}};

// The message in readKey lists these names by hand, so a new key belongs in both places.
constexpr std::array<std::pair<const char*, reef::KeyCode>, 9> KEY_NAMES{{
    {"left", reef::KeyCode::KEY_LEFT_ARROW},
    {"right", reef::KeyCode::KEY_RIGHT_ARROW},
    {"up", reef::KeyCode::KEY_UP_ARROW},
    {"down", reef::KeyCode::KEY_DOWN_ARROW},
    {"space", reef::KeyCode::KEY_SPACE},
    {"enter", reef::KeyCode::KEY_ENTER},
    {"tab", reef::KeyCode::KEY_TAB},
    {"p", reef::KeyCode::KEY_P},
    {"m", reef::KeyCode::KEY_M},
}};

// Each name includes its '+', so removing the prefix leaves either the next modifier or the bare
// key name.
constexpr std::array<std::pair<const char*, reef::KeyModifiers>, 3> MODIFIER_NAMES{{
    {"shift+", reef::MODIFIER_SHIFT},
    {"alt+", reef::MODIFIER_ALT},
    {"ctrl+", reef::MODIFIER_CTRL},
}};

// The same word can name a button here and a key or verb elsewhere ("up", "down"); the verb
// decides which table is searched. The message in readArguments repeats this list.
constexpr std::array<std::pair<const char*, reef::ControllerButtons>, 10> BUTTON_NAMES{{
    {"a", reef::ControllerButtons::A},
    {"b", reef::ControllerButtons::B},
    {"x", reef::ControllerButtons::X},
    {"y", reef::ControllerButtons::Y},
    {"start", reef::ControllerButtons::START},
    {"select", reef::ControllerButtons::SELECT},
    {"up", reef::ControllerButtons::DPAD_UP},
    {"down", reef::ControllerButtons::DPAD_DOWN},
    {"left", reef::ControllerButtons::DPAD_LEFT},
    {"right", reef::ControllerButtons::DPAD_RIGHT},
}};

// A word as a message shows it: a long one cut short, so one bad line cannot flood the terminal.
std::string quote(const std::string& word) {
    if (word.size() <= InputScript::MAX_QUOTED) return "'" + word + "'";
    return "'" + word.substr(0, InputScript::MAX_QUOTED) + "...'";
}

// The match is exact and case-sensitive; the pointer refers to the constant table, so it stays
// valid. Null means an unknown verb.
const Verb* findVerb(const std::string& word) {
    for (const Verb& verb : VERBS) {
        if (word == verb.name) return &verb;
    }
    return nullptr;
}

// Searches any table of name and value pairs; value is left as it was when the word is not found.
template <class Table, class Value>
bool findName(const Table& table, const std::string& word, Value& value) {
    for (const auto& [name, entry] : table) {
        if (word == name) {
            value = entry;
            return true;
        }
    }
    return false;
}

// "shift+alt+left": the modifiers, then the key.
std::string readKey(std::string word, InputScript::Event& event) {
    // Kept whole for the message, since word loses its prefixes below.
    const std::string written = word;
    // Passes repeat until one removes nothing, so modifiers may come in any order.
    // "alt+shift+left" loses "alt+" in the first pass, as "shift+" was tried before it, then
    // "shift+" in the second; the third finds nothing and "left" is looked up.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, bit] : MODIFIER_NAMES) {
            const std::string start = prefix;
            if (word.rfind(start, 0) == 0) {
                event.modifiers |= bit;
                word = word.substr(start.size());
                found = true;
            }
        }
    }
    if (!findName(KEY_NAMES, word, event.key)) {
        return "unknown key " + quote(written) +
               " (left right up down space enter tab p m, with shift+ alt+ ctrl+)";
    }
    return "";
}

// The whole word has to be a number: "12x" stops before the end and is refused, as are a leading
// '+' and a value too large for int.
bool readInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// from_chars also accepts "inf" and "nan", which the isfinite test turns away; a NaN would
// otherwise slip through the callers' range checks, because every comparison with it is false.
bool readFloat(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

std::vector<std::string> splitWords(const std::string& line) {
    // Without a '#', find returns npos and substr keeps the whole line. Extraction by whitespace
    // also drops the '\r' of a Windows line ending.
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Reads "X Y [ID]" from words[2] on; returns the reason when it is bad.
std::string readPoint(const std::vector<std::string>& words, InputScript::Event& event) {
    // The caller has already made sure of four or five words, so words[2] and words[3] exist. Both
    // edges of the design area are allowed.
    if (!readFloat(words[2], event.x) || event.x < 0.0f || event.x > InputScript::DESIGN_WIDTH) {
        return "x " + quote(words[2]) + " is not a number from 0 to 640";
    }
    if (!readFloat(words[3], event.y) || event.y < 0.0f || event.y > InputScript::DESIGN_HEIGHT) {
        return "y " + quote(words[3]) + " is not a number from 0 to 1136";
    }
    // With no fifth word touchId keeps its default, finger 0.
    if (words.size() == 5 && (!readInt(words[4], event.touchId) || event.touchId < 0 ||
                              event.touchId > InputScript::MAX_TOUCH_ID)) {
        return "touch id " + quote(words[4]) + " is not a whole number from 0 to 9";
    }
    return "";
}

// Reads the words after a verb into the event; returns the reason when they are bad.
std::string readArguments(const Verb& verb, const std::vector<std::string>& words,
                          InputScript::Event& event) {
    const std::string name = verb.name;
    // Counts the frame and the verb too: two words for a verb alone, three with one argument.
    // Points check their own count, because their ID is optional.
    const size_t wanted = verb.arguments == Arguments::NONE ? 2 : 3;
    switch (verb.arguments) {
        case Arguments::POINT:
            if (words.size() < 4 || words.size() > 5)
                return "'" + name + "' needs X Y and an optional ID";
            return readPoint(words, event);
        case Arguments::NONE:
            if (words.size() != wanted) return "'" + name + "' takes no arguments";
            return "";
        default:
            break;
    }
    // Reached by the verbs with exactly one argument; this check makes words[2] valid for the
    // cases below.
    if (words.size() != wanted) return "'" + name + "' needs one argument";
    switch (verb.arguments) {
        case Arguments::KEY:
            return readKey(words[2], event);
        case Arguments::BUTTON:
            if (!findName(BUTTON_NAMES, words[2], event.button)) {
                return "unknown pad button " + quote(words[2]) +
                       " (a b x y start select up down left right)";
            }
            return "";
        case Arguments::VALUE:
            if (!readFloat(words[2], event.stick) || event.stick < -1.0f || event.stick > 1.0f) {
                return "stick " + quote(words[2]) + " is not a number from -1 to 1";
            }
            return "";
        default:
            // The focus verb: its word replaces the kind that parseLine copied from the table.
            if (words[2] == "lost") {
                event.kind = InputScript::Kinds::FOCUS_LOST;
            } else if (words[2] == "gained") {
                event.kind = InputScript::Kinds::FOCUS_GAINED;
            } else {
                return "focus is 'lost' or 'gained', not " + quote(words[2]);
            }
            return "";
    }
}

// Reads one non-empty line into one event (two for a tap or a press); returns the reason when
// it is bad.
std::string parseLine(const std::vector<std::string>& words, int lineNumber,
                      std::vector<InputScript::Event>& events) {
    // A fresh event for each line, so fields the verb does not set keep their defaults.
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
    // Set before the arguments are read, because "focus" may change it.
    event.kind = verb->kind;
    const std::string reason = readArguments(*verb, words, event);
    if (!reason.empty()) return reason;
    events.push_back(event);
    // The copy keeps the point, finger and source line: "60 tap 320 560" gives a touch down on
    // frame 60 and a touch up on frame 61, both at (320, 560).
    if (verb->liftsNextFrame) {
        event.frame += 1;
        event.kind = InputScript::Kinds::TOUCH_UP;
        events.push_back(event);
    }
    // The release repeats the key and modifiers, or the button, of the press and follows it
    // directly in the list, so it comes second within the frame.
    if (verb->releasesAtOnce) {
        event.kind = event.kind == InputScript::Kinds::KEY_DOWN ? InputScript::Kinds::KEY_UP
                                                                : InputScript::Kinds::PAD_UP;
        events.push_back(event);
    }
    return "";
}

// A finger has to be down to move or lift, and up to go down: a script that breaks this would
// feed the game touches no player can make.
std::string checkFingers(const std::vector<InputScript::Event>& events, int& badLine) {
    // Fingers missing from the map start as up, because operator[] inserts false. Events that are
    // not touches look up finger 0 as well, but never change its state.
    std::map<int, bool> down;
    for (const InputScript::Event& event : events) {
        // Set before the checks, so on a failure it names the line of the offending event.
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
                // Only a move leaves the finger down; a lift or a cancel frees it for another
                // touch.
                down[event.touchId] = event.kind == InputScript::Kinds::TOUCH_MOVE;
                break;
            default:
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
    // Always returns false, so a caller can report the error and leave parse in one statement.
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
        // The limit covers the whole line, comment included, and is checked before any splitting.
        if (line.size() > MAX_LINE_LENGTH) {
            return fail(lineNumber,
                        "line longer than " + std::to_string(MAX_LINE_LENGTH) + " characters");
        }
        const std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        // Where this line's events begin. A line that parsed added at least one, so events[first]
        // exists below.
        const size_t first = events.size();
        const std::string reason = parseLine(words, lineNumber, events);
        if (!reason.empty()) return fail(lineNumber, reason);
        // The order is judged by the frame as written, not by a tap's lift: after "60 tap 320 560"
        // the last event is on frame 61, yet another line for frame 60 is still allowed.
        const int frame = events[first].frame;
        if (frame < previousFrame) {
            return fail(lineNumber, "frame " + std::to_string(frame) + " comes after frame " +
                                        std::to_string(previousFrame));
        }
        previousFrame = frame;
    }
    // A tap's lift can stand ahead of events from later lines with smaller frames, so the list
    // needs sorting. The sort has to be stable: within a frame a press must stay before its
    // release, and a tap's lift before a new touch written on a later line.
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
    // Opening a folder as a stream can succeed on Linux, so folders are refused by name.
    if (!file || std::filesystem::is_directory(path, ignored)) {
        error = path + ": cannot read the input script";
        return false;
    }
    // Reading stops one chunk past the limit: enough to tell a script that is too large.
    std::string text;
    std::array<char, READ_CHUNK> chunk;
    while (text.size() <= MAX_SCRIPT_BYTES && file) {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read is usually short and sets the fail bit, yet its bytes count; gcount tells
        // how many arrived.
        text.append(chunk.data(), static_cast<size_t>(file.gcount()));
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error, so half a
    // script is not parsed.
    if (file.bad()) {
        error = path + ": cannot read the input script";
        return false;
    }
    return parse(text, path, out, error);
}

// The list is sorted, so the last event has the highest frame, a final tap's lift included. An
// empty script gives 0, below the first valid frame.
int InputScript::lastFrame() const {
    return allEvents.empty() ? 0 : allEvents.back().frame;
}
