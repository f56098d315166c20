/*
 * Loads typed values from an XML file when the single store object is built, answers reads from a
 * map in memory, and writes the whole map back on request. Building runs load, which reads the
 * file and hands the text to parse; flush goes the other way, from the map through serialize to
 * two files. Entries are held as text, so a getter converts on the way out and returns the
 * caller's default when the text does not fit. A failed read at the start sets savingRefused,
 * which blocks flush for the life of that object.
 */
#include "engine/core/UserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace reef {

namespace {

// These names are only written beside a value. The getters work from the text alone, so a value
// saved as an int can also be read as a double or a string.
const char* const TYPE_BOOL = "bool";
const char* const TYPE_INT = "int";
const char* const TYPE_FLOAT = "float";
const char* const TYPE_DOUBLE = "double";
const char* const TYPE_STRING = "string";
const char* const DEFAULT_FILE_NAME = "settings.xml";
constexpr size_t READ_CHUNK = 64 * 1024;

// Control characters and line ends in keys and values must come back exactly as stored.
constexpr unsigned PARSE_OPTIONS = pugi::parse_escapes | pugi::parse_ws_pcdata;

// The end check refuses trailing characters, and from_chars takes neither leading spaces nor a
// plus sign: "12" parses, while "12.5", " 12" and "" do not. Use out only after true, since "12.5"
// still leaves 12 in it.
bool parseLong(const std::string& text, long long& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last;
}

bool parseReal(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    // strtod reports a number out of range through errno and does not clear it on success, so a
    // stale error would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

enum class StoreFileReads { READ, MISSING, FAILED };

// The whole file, or why it could not be read. Opening without blocking keeps a pipe planted at
// the path from stalling the start; only a regular file holds settings.
StoreFileReads readStoreFile(const std::string& filePath, std::string& text, std::string& reason) {
    const int fd = ::open(filePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // An empty path also fails with ENOENT, so a store that has no folder starts empty, like
        // one on its first run.
        if (errno == ENOENT) {
            return StoreFileReads::MISSING;
        }
        reason = std::strerror(errno);
        return StoreFileReads::FAILED;
    }
    struct stat info {};
    // The check runs on the open descriptor rather than on the path, so what was checked is also
    // what gets read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = "not a regular file";
        ::close(fd);
        return StoreFileReads::FAILED;
    }
    text.clear();
    char buffer[READ_CHUNK];
    for (;;) {
        // One read may return less than the buffer holds, so the loop goes on until 0 marks the
        // end. A call interrupted by a signal is simply repeated.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            // The message is taken before close, which may change errno.
            reason = std::strerror(errno);
            ::close(fd);
            return StoreFileReads::FAILED;
        }
    }
    ::close(fd);
    return StoreFileReads::READ;
}

std::string formatReal(double value, int digits) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

}  // namespace

std::unique_ptr<UserDefault>& UserDefault::instance() {
    static std::unique_ptr<UserDefault> store;
    return store;
}

std::string& UserDefault::configuredPath() {
    static std::string path;
    return path;
}

UserDefault& UserDefault::getInstance() {
    auto& store = instance();
    if (!store) {
        // The constructor is private, so std::make_unique could not call it.
        store.reset(new UserDefault(getFilePath()));
    }
    return *store;
}

// Values set since the last flush are lost, and references from getInstance become invalid. The
// next getInstance reads the file again.
void UserDefault::destroyInstance() {
    instance().reset();
}

void UserDefault::setFilePath(const std::string& filePath) {
    configuredPath() = filePath;
}

std::string UserDefault::getFilePath() {
    const std::string& configured = configuredPath();
    if (!configured.empty()) {
        return configured;
    }
    const std::string folder = FileUtils::getInstance().getWritablePath();
    // The name is appended directly, so the folder must end with a separator. Without a folder the
    // result stays empty, rather than a bare file name in the working directory, and flush then
    // refuses to write.
    return folder.empty() ? std::string() : folder + DEFAULT_FILE_NAME;
}

UserDefault::UserDefault(std::string filePath) : path(std::move(filePath)) {
    load();
}

std::string UserDefault::lastGoodCopyPath() const {
    return path + LAST_GOOD_SUFFIX;
}

// A file that cannot be read is not damaged: it stays where it is, and this run does not write
// over what it may hold. Only a file that was read and does not parse is kept aside, and then
// the copy of the last good save stands in for it.
void UserDefault::load() {
    std::string text;
    std::string reason;
    switch (readStoreFile(path, text, reason)) {
        case StoreFileReads::MISSING:
            // A missing file is the normal first run: the map stays empty and flush may create the
            // file.
            return;
        case StoreFileReads::FAILED:
            logWarning(
                "[UserDefault] cannot read settings file %s: %s; progress is not saved over it",
                path.c_str(), reason.c_str());
            // Nothing resets this flag, so flush on this object keeps returning false even if the
            // file becomes readable later.
            savingRefused = true;
            return;
        case StoreFileReads::READ:
            break;
    }
    if (parse(text, reason)) {
        return;
    }
    logWarning("[UserDefault] unreadable settings file %s: %s", path.c_str(), reason.c_str());
    // Moving the damaged file away comes before the copy is tried, so the next flush writes to a
    // free path instead of over the damaged data.
    keepAside();
    const std::string copy = lastGoodCopyPath();
    // If the copy is missing, unreadable or damaged too, the map is still empty, because parse
    // touches it only on success.
    if (readStoreFile(copy, text, reason) == StoreFileReads::READ && parse(text, reason)) {
        logWarning("[UserDefault] started from the last good copy %s", copy.c_str());
    }
}

bool UserDefault::parse(const std::string& text, std::string& reason) {
    pugi::xml_document document;
    // These options replace pugixml's defaults, which would turn line breaks in attributes into
    // spaces and fold CR LF into LF. Keeping whitespace-only text lets a value of two spaces
    // survive.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), PARSE_OPTIONS);
    const pugi::xml_node root = document.child("settings");
    // A well-formed document with another root counts as damaged too, and so does an empty file.
    if (!parsed || !root) {
        reason = parsed ? "no <settings> root" : parsed.description();
        return false;
    }
    // Cleared only once the text has proved to be a settings document, so a failed parse leaves
    // the map as it was.
    entries.clear();
    for (const pugi::xml_node entry : root.children("entry")) {
        const pugi::xml_attribute key = entry.attribute("key");
        if (!key) {
            continue;
        }
        // For a repeated key the last entry wins. A missing type or text is stored as an empty
        // string.
        entries[key.value()] = Entry{entry.attribute("type").value(), entry.text().get()};
    }
    return true;
}

// The broken file may still hold the player's progress for someone to rescue.
void UserDefault::keepAside() const {
    // Takes the first free number, so earlier damaged files are kept: with ".broken-1" present,
    // the next becomes ".broken-2".
    for (int n = 1; n < std::numeric_limits<int>::max(); ++n) {
        const std::string aside = path + ".broken-" + std::to_string(n);
        std::error_code error;
        if (std::filesystem::exists(aside, error)) {
            continue;
        }
        std::filesystem::rename(path, aside, error);
        if (error) {
            logWarning("[UserDefault] cannot keep %s aside: %s", path.c_str(),
                       error.message().c_str());
        } else {
            logWarning("[UserDefault] kept unreadable settings as %s", aside.c_str());
        }
        return;
    }
}

// The pointer leads into the map. It stays valid while other keys are added, but not once the map
// is cleared.
const UserDefault::Entry* UserDefault::find(const std::string& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

bool UserDefault::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Entry* entry = find(key);
    if (entry == nullptr) {
        return defaultValue;
    }
    if (entry->text == "true") {
        return true;
    }
    if (entry->text == "false") {
        return false;
    }
    // Numbers count as well: "1" is true, "0.0" is false, and "yes" gives the default.
    double number = 0;
    return parseReal(entry->text, number) ? number != 0 : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Entry* entry = find(key);
    if (entry == nullptr) {
        return defaultValue;
    }
    long long whole = 0;
    if (parseLong(entry->text, whole)) {
        // Values written as unsigned 32-bit numbers come back with the same bits.
        if (whole >= std::numeric_limits<int>::min() &&
            whole <= std::numeric_limits<unsigned>::max()) {
            // For example, "4294967295" comes back as -1, while "-5" passes through unsigned and
            // is still -5. "4294967296" is outside the range and gives the default.
            return static_cast<int>(static_cast<unsigned>(whole));
        }
        return defaultValue;
    }
    // Reached when the text is not a plain whole number: "3.7" gives 3 and "1e3" gives 1000. The
    // range check comes before the cast, which is undefined for a double that does not fit.
    double real = 0;
    if (parseReal(entry->text, real) && std::isfinite(real) &&
        real >= std::numeric_limits<int>::min() && real <= std::numeric_limits<int>::max()) {
        return static_cast<int>(real);
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Entry* entry = find(key);
    double real = 0;
    if (entry == nullptr || !parseReal(entry->text, real)) {
        return defaultValue;
    }
    return real;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const Entry* entry = find(key);
    return entry == nullptr ? defaultValue : entry->text;
}

// Each setter replaces type and text together and adds the key if it is new. Nothing reaches the
// disk before flush.
void UserDefault::setBoolForKey(const std::string& key, bool value) {
    entries[key] = Entry{TYPE_BOOL, value ? "true" : "false"};
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    entries[key] = Entry{TYPE_INT, std::to_string(value)};
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    entries[key] = Entry{TYPE_FLOAT, formatReal(value, std::numeric_limits<float>::max_digits10)};
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    entries[key] = Entry{TYPE_DOUBLE, formatReal(value, std::numeric_limits<double>::max_digits10)};
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    entries[key] = Entry{TYPE_STRING, value};
}

std::string UserDefault::serialize() const {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("settings");
    // The map is sorted by key, so the same entries give the same text whatever order they were
    // set in.
    for (const auto& [key, entry] : entries) {
        pugi::xml_node node = root.append_child("entry");
        node.append_attribute("key") = key.c_str();
        node.append_attribute("type") = entry.type.c_str();
        // An empty value gets no text node, and parse reads the missing node back as an empty
        // string.
        if (!entry.text.empty()) {
            node.append_child(pugi::node_pcdata).set_value(entry.text.c_str());
        }
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

bool UserDefault::flush() {
    if (path.empty()) {
        logWarning(
            "[UserDefault] no folder for the settings (HOME is not an absolute path): "
            "they are not kept");
        return false;
    }
    // No message here, because load has already logged why saving is off.
    if (savingRefused) {
        return false;
    }
    const std::string text = serialize();
    FileUtils& files = FileUtils::getInstance();
    // The main file goes first; if that fails, the copy still holds the text of an earlier save.
    if (!files.writeStringToFile(text, path)) {
        logWarning("[UserDefault] could not save settings to %s; the previous file is kept",
                   path.c_str());
        return false;
    }
    // A second file of its own, so damage to one cannot reach the other.
    if (!files.writeStringToFile(text, lastGoodCopyPath())) {
        logWarning("[UserDefault] could not keep the last good copy of %s", path.c_str());
    }
    // A failed copy does not count as a failed save, since the main file already holds the new
    // values.
    return true;
}

}  // namespace reef
