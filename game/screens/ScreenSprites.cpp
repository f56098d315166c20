/*
 * Makes sprites and menu items from frame names, and builds those names from numbers.
 */
#include "game/screens/ScreenSprites.h"

#include <cstdio>
#include <utility>

#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"
#include "game/present/PictureItem.h"

reef::Sprite* ScreenSprites::addFrame(reef::Node* parent, const std::string& frame, float x,
                                      float y, int z) {
    reef::Sprite* sprite = reef::Sprite::createWithSpriteFrameName(frame);
    // Checked before the parent is touched, so a missing frame leaves the parent unchanged;
    // callers that use the result must check for null.
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->setPosition(x, y);
    parent->addChild(sprite, z);
    return sprite;
}

reef::MenuItemSprite* ScreenSprites::item(const std::string& normal, const std::string& selected,
                                          std::function<void(reef::Ref*)> callback) {
    return PictureItem::create(normal, selected, std::move(callback));
}

// The format must take exactly one int. Text beyond 63 characters is cut off, as the buffer also
// holds the closing zero.
std::string ScreenSprites::numbered(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}
