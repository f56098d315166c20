/*
 * Builds the particle effects in code and saves them as plist files next to four small pictures.
 * The builders trail, burst and stream fill an Emitter with the settings of one family, effects()
 * adjusts single fields, and definitionOf turns the result into a PlistValue dictionary. write()
 * paints the pictures with cairo, then hands each definition to PlistWriter. No state is kept
 * between calls, as effects() builds its list afresh. The picture names appear in textures(), in
 * write() and in the texture fields, and these have to agree.
 */
#include "tools/assetgen/ParticleWriter.h"

#include <cairo.h>

#include <cmath>

#include "tools/assetgen/MathConstants.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/PlistWriter.h"

namespace assetgen {

namespace {
// Side of the square pictures in pixels. The painters below use fixed coordinates around the
// centre (32, 32), so changing this value alone would leave the drawings off centre or cut off.
constexpr int TEXTURE = 64;

struct Color4 {
    double r, g, b, a;
};

// The knobs of one emitter; only what an effect changes from the engine's defaults is set.
struct Emitter {
    std::string texture = "effects/fire.png";
    int maxParticles = 100;
    // The trails keep this -1, while burst, stream and the dust effect set a positive duration
    // that fits their emissionRate.
    double duration = -1;
    double emissionRate = 100;
    double life = 1, lifeVariance = 0;
    double angle = 90, angleVariance = 0;
    double speed = 100, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAccel = 0, tangentialAccel = 0;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    double startSize = 32, startSizeVariance = 0, endSize = -1;
    double startSpin = 0, endSpin = 0;
    Color4 startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4 endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    bool additive = true;
    std::string positionType = "free";
};

// The channels become a plain array, so their meaning lies only in the order r, g, b, a.
PlistValue color(const Color4& c) {
    PlistValue array = PlistValue::array();
    for (double channel : {c.r, c.g, c.b, c.a}) {
        array.push(PlistValue::real(channel));
    }
    return array;
}

// Writes every field, including those still at their default, under a key spelled like the field.
// A new Emitter field has no effect on the files until it gets a line here. The order of the calls
// is the order of the keys in the file.
PlistValue definitionOf(const Emitter& e) {
    PlistValue d = PlistValue::dict();
    d.set("texture", PlistValue::string(e.texture));
    d.set("maxParticles", PlistValue::integer(e.maxParticles));
    d.set("duration", PlistValue::real(e.duration));
    d.set("emissionRate", PlistValue::real(e.emissionRate));
    d.set("life", PlistValue::real(e.life));
    d.set("lifeVariance", PlistValue::real(e.lifeVariance));
    d.set("angle", PlistValue::real(e.angle));
    d.set("angleVariance", PlistValue::real(e.angleVariance));
    d.set("speed", PlistValue::real(e.speed));
    d.set("speedVariance", PlistValue::real(e.speedVariance));
    d.set("gravityX", PlistValue::real(e.gravityX));
    d.set("gravityY", PlistValue::real(e.gravityY));
    d.set("radialAccel", PlistValue::real(e.radialAccel));
    d.set("tangentialAccel", PlistValue::real(e.tangentialAccel));
    d.set("sourceVarianceX", PlistValue::real(e.sourceVarianceX));
    d.set("sourceVarianceY", PlistValue::real(e.sourceVarianceY));
    d.set("startSize", PlistValue::real(e.startSize));
    d.set("startSizeVariance", PlistValue::real(e.startSizeVariance));
    d.set("endSize", PlistValue::real(e.endSize));
    d.set("startSpin", PlistValue::real(e.startSpin));
    d.set("endSpin", PlistValue::real(e.endSpin));
    d.set("startColor", color(e.startColor));
    d.set("startColorVariance", color(e.startColorVariance));
    d.set("endColor", color(e.endColor));
    d.set("endColorVariance", color(e.endColorVariance));
    d.set("additive", PlistValue::boolean(e.additive));
    d.set("positionType", PlistValue::string(e.positionType));
    return d;
}

// A trail left behind a flying bubble: short-lived, slow, shrinking sparks.
Emitter trail(const Color4& start, const Color4& end, double size, double rate) {
    Emitter e;
    // The factor 0.6 lies just above life plus lifeVariance (0.57), so the limit covers all sparks
    // alive at once. At a rate of 90 about 51 are alive and the limit is 54 + 10 = 64.
    e.maxParticles = static_cast<int>(rate * 0.6) + 10;
    e.emissionRate = rate;
    e.life = 0.45;
    e.lifeVariance = 0.12;
    e.angleVariance = 180;
    e.speed = 22;
    e.speedVariance = 14;
    e.sourceVarianceX = 5;
    e.sourceVarianceY = 5;
    e.startSize = size;
    e.startSizeVariance = size * 0.25;
    e.endSize = size * 0.2;
    e.startColor = start;
    e.endColor = end;
    return e;
}

// A one-off burst in every direction.
Emitter burst(int count, double speed, double life, double size, const Color4& start,
              const Color4& end) {
    Emitter e;
    e.maxParticles = count;
    e.duration = 0.1;
    // Spreads the whole count over the 0.1 duration: 60 particles give a rate of 600. A caller
    // that changes duration must set emissionRate again, or the burst emits too many or too few.
    e.emissionRate = count / 0.1;
    e.life = life;
    e.lifeVariance = life * 0.3;
    e.angleVariance = 180;
    e.speed = speed;
    e.speedVariance = speed * 0.3;
    e.startSize = size;
    e.startSizeVariance = size * 0.3;
    e.endSize = size * 0.15;
    e.startColor = start;
    e.endColor = end;
    return e;
}

// A wall of particles as wide as the board, streaming up or down.
Emitter stream(bool up, const Color4& start, const Color4& end) {
    Emitter e;
    // With a life of at most 0.8 + 0.2 = 1.0 and a rate of 240, no more than 240 particles are
    // alive together, so the limit does not hold back the stream.
    e.maxParticles = 240;
    e.duration = 1.0;
    e.emissionRate = 240;
    e.life = 0.8;
    e.lifeVariance = 0.2;
    e.angle = up ? 90 : 270;
    e.angleVariance = 8;
    e.speed = 320;
    e.speedVariance = 90;
    e.sourceVarianceX = 256;
    e.sourceVarianceY = 10;
    e.startSize = 30;
    e.startSizeVariance = 10;
    e.endSize = 8;
    e.startColor = start;
    e.endColor = end;
    return e;
}

// The gradient reaches alpha 0 at radius 32, exactly the edge of the picture, and cairo extends
// that last stop into the corners. No square outline can show around the glow.
void softGlow(cairo_t* cr) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(32, 32, 0, 32, 32, 32);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.25, 1, 0.97, 0.9, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 0.6, 1, 0.9, 0.75, 0.25);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 0.85, 0.6, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // Cairo's context holds its own reference to the pattern, so this only gives up the one taken
    // at creation.
    cairo_pattern_destroy(glow);
}

// The glow is painted first and ends at radius 20, so the solid star lies on top of it and its
// outer parts stand on clear background.
void sparkle(cairo_t* cr) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(32, 32, 0, 32, 32, 20);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    Painter::starPath(cr, 32, 32, 31, 6, 4);
    Painter::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_fill(cr);
}

void pebble(cairo_t* cr) {
    cairo_move_to(cr, 32, 8);
    cairo_curve_to(cr, 52, 10, 58, 30, 52, 46);
    cairo_curve_to(cr, 44, 58, 20, 58, 12, 44);
    cairo_curve_to(cr, 6, 28, 14, 8, 32, 8);
    cairo_close_path(cr);
    Painter::radialFill(cr, 26, 24, 34, Rgba{1, 1, 1, 1}, Rgba{0.7, 0.7, 0.7, 1});
    cairo_fill(cr);
}

void ring(cairo_t* cr) {
    // Radius 27 plus half of the line width 5 puts the outer edge at 29.5, inside the 32
    // available, so the ring is not clipped.
    cairo_arc(cr, 32, 32, 27, 0, 2 * PI);
    cairo_set_line_width(cr, 5);
    Painter::setColor(cr, Rgba{1, 1, 1, 0.9});
    cairo_stroke(cr);
    // The stroke above has cleared the path. Without that, cairo would join this highlight to the
    // ring with a straight line.
    cairo_arc(cr, 22, 22, 6, 0, 2 * PI);
    cairo_fill(cr);
}
}  // namespace

std::vector<std::string> ParticleWriter::textures() {
    return {"fire.png", "star.png", "dust.png", "bubble.png"};
}

// Each name becomes the file name in write(), so "track" is saved as "track.plist". Fields changed
// after a builder returns must be set before definitionOf, which copies the values out.
std::vector<ParticleWriter::Effect> ParticleWriter::effects() {
    std::vector<Effect> all;
    all.push_back({"track", definitionOf(trail({0.7, 0.95, 1, 0.85}, {0.2, 0.55, 1, 0}, 30, 90))});
    all.push_back(
        {"laser_track", definitionOf(trail({1, 0.25, 0.5, 1}, {1, 0.85, 0.95, 0}, 24, 220))});
    Emitter bombTrail = trail({1, 0.65, 0.2, 0.95}, {0.35, 0.3, 0.3, 0}, 34, 120);
    // Replaces the shrinking end size of trail (34 * 0.2 = 6.8), so these particles grow from
    // about 34 to 50 while they fade.
    bombTrail.endSize = 50;
    bombTrail.gravityY = 40;
    all.push_back({"bomb_track", definitionOf(bombTrail)});

    Emitter ringBurst = burst(60, 260, 0.45, 24, {0.85, 1, 1, 1}, {0.3, 0.7, 1, 0});
    // burst would give 260 * 0.3 = 78. The narrower spread keeps the particles at nearly the same
    // distance from the centre, which reads as a ring.
    ringBurst.speedVariance = 20;
    ringBurst.radialAccel = -250;
    all.push_back({"exploding_ring", definitionOf(ringBurst)});

    all.push_back({"bubble_fix_exploding",
                   definitionOf(burst(24, 110, 0.35, 14, {1, 1, 1, 1}, {0.5, 0.85, 1, 0}))});

    Emitter blast = burst(130, 300, 0.7, 44, {1, 0.72, 0.28, 0.85}, {0.75, 0.15, 0.05, 0});
    blast.duration = 0.15;
    // Follows the longer duration of 0.15, so the total stays at 130 particles.
    blast.emissionRate = 130 / 0.15;
    blast.radialAccel = -150;
    blast.startColorVariance = {0, 0.2, 0.1, 0};
    all.push_back({"bomb", definitionOf(blast)});

    Emitter gold = burst(80, 200, 0.9, 30, {1, 0.9, 0.35, 1}, {1, 0.6, 0.1, 0});
    gold.texture = "effects/star.png";
    gold.duration = 0.2;
    // 400 over a duration of 0.2 gives the same 80 particles that burst was asked for.
    gold.emissionRate = 400;
    gold.gravityY = -150;
    gold.endSpin = 360;
    all.push_back({"star_exploding", definitionOf(gold)});
    Emitter smallGold = burst(40, 120, 0.6, 22, {1, 0.95, 0.5, 1}, {1, 0.7, 0.2, 0});
    smallGold.texture = "effects/star.png";
    smallGold.endSpin = 270;
    all.push_back({"star_fix_exploding", definitionOf(smallGold)});

    Emitter dust;
    dust.texture = "effects/dust.png";
    // The rate of 110 over 1.2 emits 132 particles in all, which stays below this limit.
    dust.maxParticles = 140;
    dust.duration = 1.2;
    dust.emissionRate = 110;
    dust.life = 1.2;
    dust.lifeVariance = 0.4;
    dust.angle = 270;
    dust.angleVariance = 15;
    dust.speed = 60;
    dust.speedVariance = 30;
    dust.gravityY = -220;
    dust.sourceVarianceX = 256;
    dust.sourceVarianceY = 4;
    dust.startSize = 12;
    dust.startSizeVariance = 6;
    dust.endSize = 7;
    dust.startSpin = 0;
    dust.endSpin = 180;
    dust.startColor = {0.78, 0.66, 0.48, 1};
    dust.startColorVariance = {0.08, 0.08, 0.08, 0};
    dust.endColor = {0.55, 0.45, 0.32, 0};
    // Additive blending can only brighten what lies behind, so brown dust needs ordinary blending
    // to look solid.
    dust.additive = false;
    all.push_back({"stone_down", definitionOf(dust)});

    all.push_back({"push_up", definitionOf(stream(true, {0.45, 1, 0.6, 0.9}, {0.85, 1, 0.9, 0}))});
    all.push_back(
        {"pull_down", definitionOf(stream(false, {1, 0.45, 0.35, 0.9}, {1, 0.8, 0.6, 0}))});
    return all;
}

// The directory must already exist, as nothing here creates it. Files of the same name are
// overwritten.
bool ParticleWriter::write(const std::filesystem::path& effectsDir) {
    bool ok = true;
    using Painting = void (*)(cairo_t*);
    const std::pair<const char*, Painting> pictures[] = {
        {"fire.png", softGlow}, {"star.png", sparkle}, {"dust.png", pebble}, {"bubble.png", ring}};
    for (const auto& [file, paint] : pictures) {
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, TEXTURE, TEXTURE);
        cairo_t* cr = cairo_create(surface);
        paint(cr);
        cairo_destroy(cr);
        // The write stands before "&& ok", so it runs even after an earlier failure and the
        // remaining files are still produced. A surface that could not be created reports its
        // error here too and makes the result false.
        ok = cairo_surface_write_to_png(surface, (effectsDir / file).c_str()) ==
                 CAIRO_STATUS_SUCCESS &&
             ok;
        cairo_surface_destroy(surface);
    }
    for (const Effect& effect : effects()) {
        ok = PlistWriter::write(effect.definition, effectsDir / (effect.name + ".plist")) && ok;
    }
    return ok;
}

}  // namespace assetgen
