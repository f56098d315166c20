#pragma once

#include <functional>
#include <string>

namespace reef {
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
}  // namespace reef

// Pictures and items of the screens, made from frames of the loaded sheets. A missing frame
// gives no picture (null) and the screen goes on without it; an item keeps its place as a
// plain square.
class ScreenSprites {
public:
    // A sprite of the frame at (x, y) added to parent at z; null when the frame is missing.
    static reef::Sprite* addFrame(reef::Node* parent, const std::string& frame, float x, float y,
                                  int z = 0);
    // An item of two frames; a missing frame is drawn as a plain square.
    static reef::MenuItemSprite* item(const std::string& normal, const std::string& selected,
                                      std::function<void(reef::Ref*)> callback);
    // A frame or text name with one number filled in ("world_select_%02d.png", 3).
    static std::string numbered(const char* format, int number);
};
