#pragma once

#include <string>

#include "game/board/GameEnums.h"

class BubbleGrid;

namespace Json {
class Value;
}

// Reads a level file and builds the board for it.
class Level {
public:
    static constexpr int DEFAULT_DOWN_COUNT = 7;
    static constexpr int MIN_DOWN_COUNT = 2;

    // The file of a level of a mode, e.g. "levels/classical/12.txt"; "" for an unknown mode.
    static std::string levelPath(GameModes mode, int level);

    // A new board (autoreleased) from the mode's file for the level; a missing or broken file
    // gives an empty board with its construction values. A file that gives no game (broken,
    // without bubbles, an arcade level without a score target) is named in the log with why.
    BubbleGrid* loadLevel(GameModes mode, int level);
    // Applies only the settings, creatures and skill ranges of the arcade file of the board's
    // level number to the board; a missing or broken file leaves it unchanged. Such a file,
    // or one without a score target, is named in the log with why.
    void loadWithoutBubbles(BubbleGrid* board);

    int getLevelNumber() const { return levelNumber; }

private:
    static void reportUnplayable(const std::string& path, const std::string& why);
    static bool readFile(const std::string& path, Json::Value& root);
    static void checkTarget(const std::string& path, const BubbleGrid* board);
    static void readSettings(const Json::Value& root, BubbleGrid* board, bool withMoveSpeed);
    static void readAnimals(const Json::Value& root, BubbleGrid* board);
    static void readProps(const Json::Value& root, BubbleGrid* board);
    static void readBubbles(const Json::Value& root, BubbleGrid* board);
    static void readStars(const Json::Value& root, BubbleGrid* board);

    int levelNumber = 0;
};
