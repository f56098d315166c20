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

// This jsoncpp skips a comment inside an object or an array even when comments are not
// allowed; collected instead, each one is attached to a value and can be found there.
bool carriesComment(const Json::Value& value) {
    for (Json::CommentPlacement at :
         {Json::commentBefore, Json::commentAfterOnSameLine, Json::commentAfter}) {
        if (value.hasComment(at)) {
            return true;
        }
    }
    if (value.isObject() || value.isArray()) {
        for (const Json::Value& member : value) {
            if (carriesComment(member)) {
                return true;
            }
        }
    }
    return false;
}

// The reader's own words on what is wrong, on one line and short enough for the log.
std::string readerWords(const std::string& errors) {
    constexpr size_t MOST = 160;
    std::string line;
    for (char c : errors) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
        if (c != ' ' || (!line.empty() && line.back() != ' ')) {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line.size() > MOST ? line.substr(0, MOST) + "..." : line;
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

void Level::reportUnplayable(const std::string& path, const std::string& why) {
    reef::logWarning("level file %s cannot be played: %s", path.c_str(), why.c_str());
}

bool Level::readFile(const std::string& path, Json::Value& root) {
    if (path.empty()) {
        return false;
    }
    reef::FileUtils& files = reef::FileUtils::getInstance();
    if (!files.isFileExist(path)) {
        reportUnplayable(path, "it is missing");
        return false;
    }
    const std::string text = files.getStringFromFile(path);
    if (text.empty()) {
        reportUnplayable(path, "it is empty or cannot be read");
        return false;
    }
    Json::CharReaderBuilder builder;
    // Only standard JSON is a level file: trailing commas, comments or text after the
    // object mean the file is broken. A repeated key is still JSON: its last value counts.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder["rejectDupKeys"] = false;
    builder["allowComments"] = true;
    builder["collectComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            reportUnplayable(path, "it is not JSON: " + readerWords(errors));
            return false;
        }
    } catch (const std::exception&) {
        // The reader refuses absurdly deep nesting by throwing; such a file is simply broken.
        reportUnplayable(path, "it nests too deeply");
        return false;
    }
    if (!root.isObject()) {
        reportUnplayable(path, "it is not a JSON object");
        return false;
    }
    if (carriesComment(root)) {
        reportUnplayable(path, "it holds a comment");
        return false;
    }
    return true;
}

BubbleGrid* Level::loadLevel(GameModes mode, int level) {
    levelNumber = level;
    BubbleGrid* board = BubbleGrid::create();
    board->setLevelNumber(level);
    Json::Value root;
    const std::string path = levelPath(mode, level);
    if (readFile(path, root)) {
        reef::logDebug("level read json file begin...");
        board->setShooterX(Layout::SHOOTER_DEFAULT_X);
        readSettings(root, board, true);
        readAnimals(root, board);
        readProps(root, board);
        readBubbles(root, board);
        readStars(root, board);
        if (board->isEmpty()) {
            reportUnplayable(path, "it places no bubble");
        } else if (mode == MODE_ARCADE) {
            checkTarget(path, board);
        }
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
    const std::string path = levelPath(MODE_ARCADE, board->getLevelNumber());
    if (!readFile(path, root)) {
        return;
    }
    board->setShooterX(Layout::SHOOTER_DEFAULT_X);
    readSettings(root, board, false);
    readAnimals(root, board);
    readProps(root, board);
    checkTarget(path, board);
}

void Level::checkTarget(const std::string& path, const BubbleGrid* board) {
    // A target of nothing would count the level as won at the first landing.
    if (board->getLevelScore() == 0) {
        reportUnplayable(path, "it has no score target");
    }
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
