#pragma once

#include <string>
#include <vector>

// A temporary asset folder that level tests write level files into; it is the only search
// path while it lives, and is removed with everything in it afterwards.
class LevelFiles {
public:
    LevelFiles();
    ~LevelFiles();
    LevelFiles(const LevelFiles&) = delete;
    LevelFiles& operator=(const LevelFiles&) = delete;

    // Writes the file under the folder, e.g. write("levels/classical/1.txt", "{...}").
    void write(const std::string& relativePath, const std::string& content) const;
    const std::string& getRoot() const { return root; }

private:
    std::string root;
    std::vector<std::string> savedSearchPaths;
};
