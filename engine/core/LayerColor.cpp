/*
 * Draws a rectangle filled with the node's own colour and opacity. The create functions lead to
 * initWithColor, which stores the fill in the node's properties, so changing the colour or opacity
 * later changes the fill.
 */
#include "engine/core/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace reef {

LayerColor* LayerColor::create() {
    LayerColor* layer = new LayerColor();
    // The result of init is handed on with the layer, so initialised() learns whether setup
    // succeeded.
    return initialised(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    return initialised(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    Size win = Director::getInstance().getWinSize();
    return initWithColor(Color4B::TRANSPARENT_BLACK, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& fill, float width, float height) {
    // The call names Layer::init explicitly; a virtual call would land in LayerColor::init, which
    // calls initWithColor again without end.
    if (!Layer::init()) {
        return false;
    }
    // The colour and alpha are the fill of this rectangle; what sits on it keeps its own look.
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
    setColor(Color3B(fill.r, fill.g, fill.b));
    setOpacity(fill.a);
    // Replaces the full window size that Layer::init has just set.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const Mat3& worldTransform, float displayOpacity,
                      Color3B displayColor) {
    // The size is read at each draw, so a later resize shows without further work.
    const Size& size = getContentSize();
    renderer.drawSolidRect(BlendMode::NORMAL, worldTransform, Rect(0, 0, size.width, size.height),
                           Renderer::vertexColor(displayColor, displayOpacity));
}

}  // namespace reef
