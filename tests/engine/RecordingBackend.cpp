/*
 * Serves texture loads from a table of sizes without reading any picture, and keeps the last draw
 * list for tests to inspect.
 */
#include "tests/engine/RecordingBackend.h"

#include <stdexcept>

void RecordingBackend::setPictureSize(const std::string& fileName, int wide, int high) {
    sizes[fileName] = {wide, high};
}

void RecordingBackend::pollEvents(std::vector<reef::InputEvent>& out) {
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
}

// Looks up the part after the last slash, so "images/a.png" finds "a.png". An unknown name returns
// 0 and leaves both sizes untouched; real handles start at 1.
reef::TextureHandle RecordingBackend::loadTexture(const std::string& fullPath, int& pixelsWide,
                                                  int& pixelsHigh) {
    auto slash = fullPath.find_last_of('/');
    std::string name = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    auto found = sizes.find(name);
    if (found == sizes.end()) {
        return 0;
    }
    pixelsWide = found->second.first;
    pixelsHigh = found->second.second;
    reef::TextureHandle handle = nextHandle++;
    loaded[handle] = name;
    return handle;
}

void RecordingBackend::releaseTexture(reef::TextureHandle texture) {
    if (loaded.erase(texture) == 0) {
        throw std::logic_error("texture released twice or never loaded");
    }
}

// Copies the list, and is what moves the clock on.
void RecordingBackend::render(const reef::DrawList& drawList) {
    ++renderCount;
    lastFrame = drawList;
    clock += frameTime;
}
