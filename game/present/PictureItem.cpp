/*
 * Builds a menu item from two sprite frames. Each frame is looked up on its own, so one missing
 * picture is replaced by a coloured square while the other is still used.
 */
#include "game/present/PictureItem.h"

#include "engine/core/LayerColor.h"
#include "engine/core/Log.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"

namespace {
constexpr reef::Color4B PLAIN_COLOUR(230, 230, 230, 200);
constexpr reef::Color4B PRESSED_COLOUR(150, 150, 150, 200);
}  // namespace

reef::MenuItemSprite* PictureItem::create(const std::string& normal, const std::string& selected,
                                          std::function<void(reef::Ref*)> callback) {
    return reef::MenuItemSprite::create(pictureOr(normal, false), pictureOr(selected, true),
                                        std::move(callback));
}

reef::Node* PictureItem::pictureOr(const std::string& frame, bool pressed) {
    if (reef::Sprite* picture = reef::Sprite::createWithSpriteFrameName(frame)) {
        return picture;
    }
    reef::logWarning("picture %s is missing: its item is drawn as a plain square", frame.c_str());
    // The pressed square is the darker grey, so a press stays visible even without pictures.
    return reef::LayerColor::create(pressed ? PRESSED_COLOUR : PLAIN_COLOUR, PLAIN_SIDE,
                                    PLAIN_SIDE);
}
