/*
 * Keeps the asset names as fixed tables and spells out the single frame names a numbered range
 * stands for. The sheet table is put together from FrameRange records by one(), pair() and
 * withPairs(), and frameNames() expands such a record again, whether it comes from sheets() or
 * animations(). Each table is built on the first call of its function and returned by const
 * reference, so callers share one object and may keep the reference.
 */
#include "tests/assetgen/AssetManifest.h"

#include <cstdio>

namespace manifest {

namespace {
// Expected frame sizes: a bubble frame is 64 by 64 and a full-screen frame 640 by 1136. They are
// doubles like the width and height of a FrameRange.
constexpr double BUBBLE = 64.0;
constexpr double SCREEN_W = 640.0;
constexpr double SCREEN_H = 1136.0;

// A record for a single plain name. Leaving out the size stores 0 by 0, so one("logo.png") accepts
// a logo of any size, while the backgrounds pass the screen size.
FrameRange one(const std::string& name, double w = 0, double h = 0) {
    return {name, 0, 0, w, h};
}

// Adds the two states of a button, both of any size: "yes" gives "yes_normal.png" and
// "yes_selected.png". Buttons that also have a "_disable" picture, such as sound and aim_guide,
// are written out by hand in the table, because this adds just the two.
void pair(std::vector<FrameRange>& frames, const std::string& stem) {
    frames.push_back(one(stem + "_normal.png"));
    frames.push_back(one(stem + "_selected.png"));
}

// The list is taken by value, so it can be extended and returned, which lets a sheet's frames be
// written as one expression inside the table. The pairs follow the given frames, in the order of
// the stems.
std::vector<FrameRange> withPairs(std::vector<FrameRange> frames,
                                  const std::vector<std::string>& stems) {
    for (const auto& stem : stems) {
        pair(frames, stem);
    }
    return frames;
}
}  // namespace

// A static inside the function is built on first use, so a test suite in another source file can
// read the table even while its own static objects are being set up, when the order between files
// is not fixed.
const std::vector<Sheet>& sheets() {
    // Frame names are not unique across sheets, so look a frame up together with its sheet:
    // "black.png" is screen-sized in menu_bg but 64 by 64 in bubbles, and "star.png" is in both
    // level_common and bubbles. Ranges include both ends and some start at 0, so "star_%03d.png"
    // with 0 and 3 means four frames, star_000.png to star_003.png.
    static const std::vector<Sheet> all = {
        {"menu_bg", {one("menu_bg.png", SCREEN_W, SCREEN_H), one("black.png", SCREEN_W, SCREEN_H)}},
        {"menu", {one("background.png", SCREEN_W, SCREEN_H), one("logo.png"), one("logo_cn.png")}},
        {"menu_common",
         withPairs({one("sound_normal.png"), one("sound_disable.png"), one("sound_selected.png"),
                    one("exit_bg.png")},
                   {"continue", "puzzle", "classical", "arcade", "rank", "yes", "no", "rate_me"})},
        {"worlds",
         {{"world_select_%02d.png", 1, 4},
          one("season_lock.png"),
          one("world_coming.png"),
          {"collect_en_%02d.png", 0, 3}}},
        {"worlds_classical",
         {{"world_classical_select_%02d.png", 1, 4},
          one("season_classical_lock.png"),
          one("world_classical_coming.png"),
          {"collect_en_%02d.png", 0, 3}}},
        {"level_common", withPairs({one("level_select_bg.png", SCREEN_W, SCREEN_H),
                                    one("level_block.png"),
                                    one("level_lock.png"),
                                    one("star.png"),
                                    {"star_%03d.png", 0, 3},
                                    one("page_dot_white.png"),
                                    one("page_dot_black.png")},
                                   {"back"})},
        {"puzzle_bg", {one("play_bg.png", SCREEN_W, SCREEN_H)}},
        {"bubbles",
         {one("a.png", BUBBLE, BUBBLE),
          one("b.png", BUBBLE, BUBBLE),
          one("c.png", BUBBLE, BUBBLE),
          one("d.png", BUBBLE, BUBBLE),
          one("e.png", BUBBLE, BUBBLE),
          one("f.png", BUBBLE, BUBBLE),
          one("g.png", BUBBLE, BUBBLE),
          one("h.png", BUBBLE, BUBBLE),
          {"ink_%03d.png", 1, 3, BUBBLE, BUBBLE},
          one("bomb.png", BUBBLE, BUBBLE),
          one("laser.png", BUBBLE, BUBBLE),
          one("color.png", BUBBLE, BUBBLE),
          one("star.png", BUBBLE, BUBBLE),
          one("thunder.png", BUBBLE, BUBBLE),
          one("push_up.png", BUBBLE, BUBBLE),
          one("double_score.png", BUBBLE, BUBBLE),
          one("pull_down.png", BUBBLE, BUBBLE),
          {"explode_%03d.png", 1, 5, BUBBLE, BUBBLE},
          {"bubble_fixed_%03d.png", 1, 5, BUBBLE, BUBBLE},
          {"bubble_blink_%03d.png", 1, 5, BUBBLE, BUBBLE},
          {"ink_explode_%03d.png", 1, 5},
          one("black.png", BUBBLE, BUBBLE),
          one("frozen.png", BUBBLE, BUBBLE),
          one("aim_dot.png"),
          one("aim_ring.png", BUBBLE, BUBBLE)}},
        {"game_common",
         withPairs({one("play_bg_edge.png", SCREEN_W, SCREEN_H),
                    one("play_bg_edge_bottom.png"),
                    one("shooter_base.png"),
                    one("shooter.png"),
                    one("shooter_bottom.png"),
                    one("compressor.png"),
                    {"deadline_%03d.png", 1, 10},
                    one("star_black.png"),
                    one("level_layer_bg.png"),
                    one("sound_normal.png"),
                    one("sound_disable.png"),
                    one("sound_selected.png"),
                    one("aim_guide_normal.png"),
                    one("aim_guide_disable.png"),
                    one("aim_guide_selected.png"),
                    one("level_cleared.png"),
                    one("run_complete.png"),
                    one("level_failed.png"),
                    one("level_failed_cn.png"),
                    one("new_highscore.png"),
                    one("new_highscore_cn.png"),
                    one("large_star.png"),
                    one("large_star_black.png"),
                    {"level_failed_tortoise_%03d.png", 1, 2},
                    one("level_up.png"),
                    one("level_up_cn.png"),
                    one("ready_go.png"),
                    one("ready_go_cn.png"),
                    one("cool.png"),
                    one("cool_cn.png"),
                    one("good.png"),
                    one("good_cn.png"),
                    one("great.png"),
                    one("great_cn.png"),
                    one("excellent.png"),
                    one("excellent_cn.png"),
                    one("wonderful.png"),
                    one("wonderful_cn.png"),
                    one("awesome.png"),
                    one("awesome_cn.png"),
                    one("amazing.png"),
                    {"tortoise_%03d.png", 1, 3},
                    {"sleep_tortoise_%03d.png", 1, 4},
                    {"tortoise_egg_%03d.png", 1, 4},
                    {"200004_moveright_%03d.png", 1, 9},
                    {"200008_moveright_%03d.png", 1, 9},
                    {"200010_moveright_%03d.png", 1, 9},
                    {"200020_moveright_%03d.png", 1, 7}},
                   {"pause", "play", "replay", "home", "select_level", "next_level"})},
        {"achivement", withPairs({one("statistics_layer.png")}, {"back"})},
    };
    return all;
}

// Printing the name alone keeps a failure message short, as a sheet can hold dozens of ranges. It
// has to share the namespace of Sheet to be found by googletest.
void PrintTo(const Sheet& sheet, std::ostream* out) {
    *out << sheet.name;
}

// A numbered range prints as "explode_%03d.png 1..5", and a plain name as "logo.png 0..0".
void PrintTo(const FrameRange& range, std::ostream* out) {
    *out << range.format << " " << range.first << ".." << range.last;
}

// Expands a record in rising order with both ends included: "deadline_%03d.png" with 1 and 10
// gives ten names, deadline_001.png to deadline_010.png. A numbered range whose last is below its
// first gives an empty list.
std::vector<std::string> frameNames(const FrameRange& range) {
    std::vector<std::string> names;
    // The percent sign decides, not the numbers: a format with first and last both 0 still yields
    // its one numbered name, while a plain name is returned as it stands and its numbers are
    // ignored.
    if (range.format.find('%') == std::string::npos) {
        names.push_back(range.format);
        return names;
    }
    for (int n = range.first; n <= range.last; ++n) {
        char name[128];
        // The table's text serves as the printf format, so it must hold exactly one int
        // conversion, such as %02d or %03d; the compiler cannot check that for a string known only
        // at run time. A name longer than 127 characters would be cut to fit the buffer.
        std::snprintf(name, sizeof name, range.format.c_str(), n);
        names.push_back(name);
    }
    return names;
}

// These carry their folder and extension, unlike the bare names in the font, effect and sound
// lists.
const std::vector<std::string>& wholePictures() {
    static const std::vector<std::string> all = {"images/loading.png", "images/icon.png"};
    return all;
}

// Only "comb" and "default_small" have a "_cn" partner here, so a name made by adding that suffix
// to another font is not in the list.
const std::vector<std::string>& fonts() {
    static const std::vector<std::string> all = {
        "top_score", "score", "comb", "comb_cn", "default", "default_small", "default_small_cn"};
    return all;
}

// A name has meaning only together with its list: "bomb", "push_up" and "pull_down" are both
// effects here and sounds below.
const std::vector<std::string>& effects() {
    static const std::vector<std::string> all = {"track",
                                                 "laser_track",
                                                 "bomb_track",
                                                 "exploding_ring",
                                                 "bubble_fix_exploding",
                                                 "bomb",
                                                 "star_exploding",
                                                 "star_fix_exploding",
                                                 "stone_down",
                                                 "push_up",
                                                 "pull_down"};
    return all;
}

// Bare names without folder or extension, so a caller has to add both to reach a file.
const std::vector<std::string>& sounds() {
    static const std::vector<std::string> all = {
        "shoot",   "fix_bubble",    "bomb",          "laser",    "double", "lighting",
        "push_up", "pull_down",     "recoil",        "pressure", "win",    "lose",
        "star",    "switch_bubble", "clear_bubbles", "locked"};
    return all;
}

// These are lookup keys, not texts to show, and have to match letter for letter. Both
// "combo_label" and "best_comb_count" occur, so do not even out the spelling in one place only.
// "clear_bubbles" is also the name of a sound.
const std::vector<std::string>& textKeys() {
    static const std::vector<std::string> all = {"test",
                                                 "combo_label",
                                                 "level_label",
                                                 "high_score",
                                                 "best_level",
                                                 "final_score_name",
                                                 "arcade_best_score",
                                                 "arcade_best_level",
                                                 "classical_all_score",
                                                 "classical_all_star",
                                                 "puzzle_all_score",
                                                 "puzzle_all_star",
                                                 "shoot_bubbles",
                                                 "clear_bubbles",
                                                 "play_game_time",
                                                 "best_comb_count",
                                                 "goal_label",
                                                 "level_broken"};
    return all;
}

// Every range here lies within one of the same format in sheets(), so a change in the number of
// frames has to be made in both tables. The spans are not always equal: tortoise_egg plays 3 to 4
// here, while its sheet holds 1 to 4, so this table cannot simply be derived from the other. Sizes
// are left at 0 here, even for the bubble frames that sheets() fixes at 64 by 64.
const std::vector<FrameRange>& animations() {
    static const std::vector<FrameRange> all = {{"explode_%03d.png", 1, 5},
                                                {"bubble_fixed_%03d.png", 1, 5},
                                                {"bubble_blink_%03d.png", 1, 5},
                                                {"ink_%03d.png", 1, 3},
                                                {"ink_explode_%03d.png", 1, 5},
                                                {"deadline_%03d.png", 1, 10},
                                                {"level_failed_tortoise_%03d.png", 1, 2},
                                                {"tortoise_%03d.png", 1, 3},
                                                {"sleep_tortoise_%03d.png", 1, 4},
                                                {"tortoise_egg_%03d.png", 3, 4},
                                                {"200004_moveright_%03d.png", 1, 9},
                                                {"200008_moveright_%03d.png", 1, 9},
                                                {"200010_moveright_%03d.png", 1, 9},
                                                {"200020_moveright_%03d.png", 1, 7}};
    return all;
}

}  // namespace manifest
