#pragma once

#include "engine/core/Layer.h"

namespace reef {

/// A filled rectangle; full-screen unless given a size. Its alpha is the node's opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const Mat3& worldTransform, float displayOpacity,
              Color3B displayColor) override;

protected:
    LayerColor() = default;
};

}  // namespace reef
