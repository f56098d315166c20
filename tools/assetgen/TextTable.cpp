/*
 * Holds the game's texts as pairs of key and English string and writes them out as property lists.
 * The write step turns the pairs into one dictionary and saves it under both file names, so a text
 * changed in the table reaches both files.
 */
#include "tools/assetgen/TextTable.h"

#include "tools/assetgen/PlistWriter.h"

namespace assetgen {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::pair<std::string, std::string>>& TextTable::english() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"test", "Welcome to Marble Cove"},
        {"combo_label", "Combo"},
        {"level_label", "Level"},
        {"high_score", "Best score"},
        {"best_level", "Best level"},
        {"final_score_name", "Final score"},
        {"arcade_best_score", "Arcade score"},
        {"arcade_best_level", "Arcade level"},
        {"classical_all_score", "Classic score"},
        {"classical_all_star", "Classic stars"},
        {"puzzle_all_score", "Puzzle score"},
        {"puzzle_all_star", "Puzzle stars"},
        {"shoot_bubbles", "Bubbles shot"},
        {"clear_bubbles", "Bubbles popped"},
        {"play_game_time", "Time played"},
        {"best_comb_count", "Best combo"},
        {"goal_label", "Goal"},
        {"level_broken", "Level cannot be played"},
    };
    return table;
}

// If the first file fails, the second is not attempted, and the result is false.
bool TextTable::write(const std::filesystem::path& fontsDir) {
    PlistValue root = PlistValue::dict();
    for (const auto& [key, text] : english()) {
        root.set(key, PlistValue::string(text));
    }
    return PlistWriter::write(root, fontsDir / "text_en.plist") &&
           PlistWriter::write(root, fontsDir / "text_cn.plist");
}

}  // namespace assetgen
