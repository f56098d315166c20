#pragma once

#include <map>
#include <memory>
#include <string>

namespace reef {

// The settings store: typed values under string keys, kept in one XML file
// (<settings><entry key=".." type="int">5</entry></settings>). Writes stay in memory until
// flush(), which replaces the file crash-safely, so a kill at any moment leaves either the
// old or the new file, and then writes the same text to "<file>.last-good". A damaged file
// (read, but not a settings document) is kept aside as "<file>.broken-<n>" and the store
// starts from the last good copy, or empty without one. A file that cannot be read at all
// (no permission, not a regular file, a read error) is left alone: the store starts empty
// and never writes over it. Progress is never destroyed silently.
class UserDefault {
public:
    static UserDefault& getInstance();
    static void destroyInstance();
    // Takes effect for the next instance; the launcher calls it before first use.
    static void setFilePath(const std::string& path);
    static std::string getFilePath();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;

    // Writes every value to the file. On failure the old file stays as it was, one line
    // is logged, the values stay in memory and false is returned; false without a write when
    // the file could not be read at the start.
    bool flush();

    static constexpr const char* LAST_GOOD_SUFFIX = ".last-good";

private:
    // A value keeps its stored text, so an entry this version cannot read survives a rewrite.
    struct Entry {
        std::string type;
        std::string text;
    };

    explicit UserDefault(std::string filePath);
    void load();
    bool parse(const std::string& text, std::string& reason);
    std::string lastGoodCopyPath() const;
    void keepAside() const;
    std::string serialize() const;
    const Entry* find(const std::string& key) const;

    static std::unique_ptr<UserDefault>& instance();
    static std::string& configuredPath();

    std::string path;
    std::map<std::string, Entry> entries;
    bool savingRefused = false;
};

}  // namespace reef
