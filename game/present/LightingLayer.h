#pragma once

#include <functional>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Types.h"

// Fires a fan of lightning bolts from one point and reports when they have faded.
// Used by the thunder prop; the bolts are in the coordinates of this layer.
class LightingLayer : public reef::Layer {
public:
    static constexpr float BOLT_WIDTH = 2.0f;
    static constexpr uint8_t BOLT_OPACITY = 250;
    static constexpr float STRIKE_TIME = 0.5f;

    static LightingLayer* create();
    bool init() override;

    // One bolt from `from` to each point; `callback` runs on this layer STRIKE_TIME later.
    void strike(reef::Vec2 from, const std::vector<reef::Vec2>& points,
                std::function<void(reef::Node*)> callback);

    void spriteMoveFinished(reef::Node* node);
};
