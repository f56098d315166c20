#pragma once

#include <functional>
#include <string>

namespace reef {
class MenuItemSprite;
class Node;
class Ref;
}  // namespace reef

// A menu item of two pictures, its normal and its pressed frame. A frame that is missing (its
// sheet did not load) is drawn as a plain square instead, so that no screen loses the item that
// leads out of it.
class PictureItem {
public:
    // The side of the plain square, about the size of the game's round buttons.
    static constexpr float PLAIN_SIDE = 96.0f;

    static reef::MenuItemSprite* create(const std::string& normal, const std::string& selected,
                                        std::function<void(reef::Ref*)> callback);

private:
    static reef::Node* pictureOr(const std::string& frame, bool pressed);
};
