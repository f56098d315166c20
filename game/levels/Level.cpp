#include "game/levels/Level.h"

#include <json/json.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "game/board/Animal.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/board/SkillProbability.h"
#include "game/present/SpriteFactory.h"

namespace {

// Level files hold numbers only where the format says so; anything else (a string, an array,
// a value out of range) counts as missing, so a broken file can never crash the game.
bool readInteger(const Json::Value& v, int64_t low, int64_t high, int64_t& out) {
    if (!v.isNumeric()) {
        return false;
    }
    const double d = std::trunc(v.asDouble());
    if (!std::isfinite(d) || d < static_cast<double>(low) || d > static_cast<double>(high)) {
        return false;
    }
    out = static_cast<int64_t>(d);
    return true;
}

// A key of an object as an int32; 0 when it is missing or not such a number.
int readInt(const Json::Value& object, const char* key) {
    int64_t value = 0;
    if (!object.isObject() || !readInteger(object[key], INT_MIN, INT_MAX, value)) {
        return 0;
    }
    return static_cast<int>(value);
}

bool readDouble(const Json::Value& object, const char* key, double& out) {
    const Json::Value& v = object[key];
    if (!v.isNumeric()) {
        return false;
    }
    out = v.asDouble();
    return std::isfinite(out);
}

const Json::Value& readArray(const Json::Value& object, const char* key) {
    static const Json::Value empty(Json::arrayValue);
    const Json::Value& v = object[key];
    return v.isArray() ? v : empty;
}

constexpr int MAX_BUBBLE_TYPE = BUBBLE_COLOR;
constexpr int MAX_SKILL = SKILL_COLOR;

}  // namespace

std::string Level::levelPath(GameModes mode, int level) {
    const char* format = nullptr;
    switch (mode) {
        case MODE_CLASSICAL:
            format = "levels/classical/%d.txt";
            break;
        case MODE_PUZZLE:
            format = "levels/puzzle/%d.txt";
            break;
        case MODE_ARCADE:
            format = "levels/arcade/%d.txt";
            break;
        default:
            return "";
    }
    char path[64];
    std::snprintf(path, sizeof path, format, level);
    return path;
}

bool Level::readFile(const std::string& path, Json::Value& root) {
    if (path.empty()) {
        return false;
    }
    const std::string text = reef::FileUtils::getInstance().getStringFromFile(path);
    if (text.empty()) {
        return false;
    }
    Json::CharReaderBuilder builder;
    // Only standard JSON is a level file: trailing commas, comments or text after the
    // object mean the file is broken.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            return false;
        }
    } catch (const std::exception&) {
        // The reader refuses absurdly deep nesting by throwing; such a file is simply broken.
        return false;
    }
    return root.isObject();
}

BubbleGrid* Level::loadLevel(GameModes mode, int level) {
    levelNumber = level;
    BubbleGrid* board = BubbleGrid::create();
    board->setLevelNumber(level);
    Json::Value root;
    if (readFile(levelPath(mode, level), root)) {
        reef::logDebug("level read json file begin...");
        board->setShooterX(Layout::SHOOTER_DEFAULT_X);
        readSettings(root, board, true);
        readAnimals(root, board);
        readProps(root, board);
        readBubbles(root, board);
        readStars(root, board);
    }
    board->refreshBubbleColors();
    reef::logDebug("level read json file end");
    return board;
}

void Level::loadWithoutBubbles(BubbleGrid* board) {
    if (board == nullptr) {
        return;
    }
    Json::Value root;
    if (!readFile(levelPath(MODE_ARCADE, board->getLevelNumber()), root)) {
        return;
    }
    board->setShooterX(Layout::SHOOTER_DEFAULT_X);
    readSettings(root, board, false);
    readAnimals(root, board);
    readProps(root, board);
}

void Level::readSettings(const Json::Value& root, BubbleGrid* board, bool withMoveSpeed) {
    double speed = 0;
    if (withMoveSpeed && readDouble(root, "move_speed", speed)) {
        board->setMoveSpeed(Layout::toLocalYPix(static_cast<float>(speed)));
    }
    const int downCount = readInt(root, "down_count");
    board->setDownCount(downCount < MIN_DOWN_COUNT ? DEFAULT_DOWN_COUNT : downCount);
    int64_t score = 0;
    readInteger(root["level_score"], 0, UINT32_MAX, score);
    board->setLevelScore(static_cast<uint32_t>(score));
}

void Level::readAnimals(const Json::Value& root, BubbleGrid* board) {
    for (const Json::Value& entry : readArray(root, "animals")) {
        Animal* animal = Animal::make();
        animal->setType(static_cast<AnimalTypes>(readInt(entry, "type")));
        animal->setX(readInt(entry, "x"));
        animal->setY(readInt(entry, "y"));
        animal->setVelocity(Animal::loadVelocity(readInt(entry, "speed")));
        board->addAnimal(animal);
    }
}

void Level::readProps(const Json::Value& root, BubbleGrid* board) {
    int64_t total = 0;
    for (const Json::Value& entry : readArray(root, "props")) {
        const int percent = readInt(entry, "percent");
        const int skill = readInt(entry, "type");
        // A range of no width, or one for a skill the game does not know, is left out.
        if (percent <= 0 || skill < SKILL_NONE || skill > MAX_SKILL || total >= INT_MAX) {
            continue;
        }
        const int64_t end = std::min<int64_t>(total + percent, INT_MAX);
        board->addSkillProbability(SkillProbability::make(
            static_cast<BubbleSkills>(skill), static_cast<int>(total + 1), static_cast<int>(end)));
        total = end;
    }
}

void Level::readBubbles(const Json::Value& root, BubbleGrid* board) {
    int column = 0;
    int row = 0;
    bool longRow = true;
    for (const Json::Value& entry : readArray(root, "bubbles")) {
        if (row > Layout::ROW_MAX_POS) {
            break;
        }
        int64_t type = BUBBLE_NONE;
        if (readInteger(entry, BUBBLE_NONE + 1, MAX_BUBBLE_TYPE, type)) {
            const reef::Vec2 centre = Bubble::gridCenter(column, row, GRID_LONG_TOP);
            if (Bubble* bubble =
                    SpriteFactory::product(static_cast<BubbleTypes>(type), centre.x, centre.y)) {
                bubble->setCell(column, row);
                board->add(bubble);
            }
        }
        ++column;
        if (column == (longRow ? Layout::LONG_COL_NUM : Layout::SHORT_COL_NUM)) {
            column = 0;
            ++row;
            longRow = !longRow;
        }
    }
}

void Level::readStars(const Json::Value& root, BubbleGrid* board) {
    for (const Json::Value& entry : readArray(root, "stars")) {
        int64_t index = 0;
        if (readInteger(entry, 0, BubbleGrid::CELL_COUNT - 1, index)) {
            SpriteFactory::addProps(board->get(static_cast<int>(index)), PROPS_STAR);
        }
    }
}
