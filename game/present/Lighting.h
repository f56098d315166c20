#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Types.h"

namespace glowkit {

// One straight piece of a bolt, in the coordinates of the node that draws it.
struct LightningPiece {
    reef::Vec2 from;
    reef::Vec2 to;
};

// One step of the bolt's own random generator (the classic linear congruential one):
// stores the next seed and returns its 15-bit value.
int getNextRandom(uint32_t* seed);

// A jagged segment from a to b by recursive midpoint displacement, appended to pieces.
// Returns the displaced midpoint, where a branch may start.
reef::Vec2 drawLightning(reef::Vec2 a, reef::Vec2 b, int displacement, int minDisplacement,
                         uint32_t seed, std::vector<LightningPiece>& pieces);

// A flickering lightning bolt between strikePoint3 and strikePoint, with an optional
// branch to strikePoint2. It takes a new shape every frame it is drawn.
class Lighting : public reef::Layer {
public:
    static constexpr int DEFAULT_DISPLACEMENT = 120;
    static constexpr int DEFAULT_MIN_DISPLACEMENT = 4;
    static constexpr float DEFAULT_WIDTH = 1.0f;
    static constexpr float FADE_TIME = 0.5f;

    static Lighting* lightningWithStrikePoint(reef::Vec2 origin);
    static Lighting* lightningWithStrikePoint(reef::Vec2 origin, reef::Vec2 point2);
    bool initWithStrikePoint(reef::Vec2 origin);
    bool initWithStrikePoint(reef::Vec2 origin, reef::Vec2 point2);

    void draw(reef::Renderer& renderer, const reef::Mat3& transform, float displayOpacity,
              reef::Color3B displayColor) override;

    // Show the bolt at full opacity and fade it out.
    void strike();
    void strikeRandom();
    void strikeWithSeed(uint32_t seed);

    // The pieces the bolt would draw now, with its current seed.
    std::vector<LightningPiece> buildPieces() const;

    void setOpacityModifyRGB(bool) {}
    bool isOpacityModifyRGB() const { return false; }

    reef::Vec2 getStrikePoint() const { return strikePoint; }
    void setStrikePoint(reef::Vec2 p) { strikePoint = p; }
    reef::Vec2 getStrikePoint2() const { return strikePoint2; }
    void setStrikePoint2(reef::Vec2 p) { strikePoint2 = p; }
    reef::Vec2 getStrikePoint3() const { return strikePoint3; }
    void setStrikePoint3(reef::Vec2 p) { strikePoint3 = p; }
    bool getSplit() const { return split; }
    void setSplit(bool s) { split = s; }
    int getDisplacement() const { return displacement; }
    void setDisplacement(int d) { displacement = d; }
    int getMinDisplacement() const { return minDisplacement; }
    void setMinDisplacement(int d) { minDisplacement = d; }
    float getLighteningWidth() const { return lighteningWidth; }
    void setLighteningWidth(float w) { lighteningWidth = w; }
    uint32_t getSeed() const { return seed; }
    void setSeed(uint32_t s) { seed = s; }

private:
    reef::Vec2 strikePoint{0, 0};
    reef::Vec2 strikePoint2{0, 0};
    reef::Vec2 strikePoint3{0, 0};
    bool split = false;
    int displacement = DEFAULT_DISPLACEMENT;
    int minDisplacement = DEFAULT_MIN_DISPLACEMENT;
    float lighteningWidth = DEFAULT_WIDTH;
    uint32_t seed = 0;
};

}  // namespace glowkit
