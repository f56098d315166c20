/*
 * Holds the state of the arcade run and turns it, together with the board, into JSON and back.
 * save copies level and grid mode from the board, and toText then writes the fields, the shooter's
 * two bubbles and one entry per cell. loadBubbleGrid goes the other way: it restores a saved run
 * that passes isRestorable, or else resets the fields and loads the first level. Cells carry no
 * coordinates, so writer and reader must agree on their order.
 */
#include "game/persist/ArcadeSessionManager.h"

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/levels/Level.h"
#include "game/persist/GameConfig.h"
#include "game/persist/JsonText.h"
#include "game/present/SpriteFactory.h"

namespace {

reef::RefPtr<ArcadeSessionManager>& arcadeSessionSlot() {
    static reef::RefPtr<ArcadeSessionManager> manager;
    return manager;
}

const char* const KEY_LEVEL_ID = "level_id";
const char* const KEY_GRID_MODE = "grid_mode";
const char* const KEY_SCORE = "score";
const char* const KEY_SHOOT_COUNT = "shoot_count";
const char* const KEY_COMB_COUNT = "comb_count";
const char* const KEY_CURRENT_BUBBLE = "current_bubble";
const char* const KEY_NEXT_BUBBLE = "next_bubble";
const char* const KEY_BUBBLES = "bubbles";
const char* const KEY_TYPE = "type";
const char* const KEY_PROPS_TYPE = "props_type";

// A range test, so it relies on the bubble types having consecutive values from COLOR_A to
// BUBBLE_COLOR.
bool isBubbleType(int32_t type) {
    return type >= COLOR_A && type <= BUBBLE_COLOR;
}

// PROPS_NONE is left out because a bubble without props needs no call to addProps.
bool isPropsType(int32_t props) {
    return props > PROPS_NONE && props <= PROPS_PULL_DOWN;
}

}  // namespace

ArcadeSessionManager* ArcadeSessionManager::sharedArcadeSessionManager() {
    reef::RefPtr<ArcadeSessionManager>& manager = arcadeSessionSlot();
    if (!manager) {
        auto* created = new ArcadeSessionManager();
        manager = created;
        // The slot keeps the object alive from here on, so the reference that came with new is
        // given up.
        created->release();
        created->init();
    }
    return manager.get();
}

void ArcadeSessionManager::purgeArcadeSessionManager() {
    arcadeSessionSlot().reset();
}

bool ArcadeSessionManager::init() {
    reset();
    return true;
}

void ArcadeSessionManager::reset() {
    scoreFactor = INITIAL_SCORE_FACTOR;
    levelId = INITIAL_LEVEL;
    gridMode = GRID_LONG_TOP;
    score = 0;
    shootCount = 0;
    combCount = 0;
    currentBubble = nullptr;
    nextBubble = nullptr;
}

// A missing bubble still gets an entry, with type and props 0, so that the entries after it keep
// their positions in the array.
Json::Value ArcadeSessionManager::describe(const Bubble* bubble) {
    Json::Value entry(Json::objectValue);
    entry[KEY_TYPE] = bubble != nullptr ? static_cast<int>(bubble->getType()) : 0;
    entry[KEY_PROPS_TYPE] = bubble != nullptr ? static_cast<int>(bubble->getProps()) : 0;
    return entry;
}

std::string ArcadeSessionManager::toText(const BubbleGrid* grid) const {
    Json::Value root(Json::objectValue);
    root[KEY_LEVEL_ID] = levelId;
    root[KEY_GRID_MODE] = static_cast<int>(gridMode);
    root[KEY_SCORE] = score;
    root[KEY_SHOOT_COUNT] = shootCount;
    root[KEY_COMB_COUNT] = combCount;
    root[KEY_CURRENT_BUBBLE] = describe(currentBubble.get());
    root[KEY_NEXT_BUBBLE] = describe(nextBubble.get());
    Json::Value& cells = root[KEY_BUBBLES] = Json::Value(Json::arrayValue);
    // The position in the array is the only record of where a bubble sits. Without a grid the
    // array still has CELL_COUNT entries, each describing no bubble.
    for (int index = 0; index < BubbleGrid::CELL_COUNT; ++index) {
        cells.append(describe(grid != nullptr ? grid->get(index) : nullptr));
    }
    return JsonText::write(root);
}

void ArcadeSessionManager::save(BubbleGrid* grid) {
    if (grid != nullptr) {
        // Must come before toText, which takes the level and grid mode from these fields and not
        // from the grid. With a null grid the run keeps the level and mode it had.
        levelId = grid->getLevelNumber();
        gridMode = grid->getGridMode();
    }
    GameConfig::setArcadeSession(toText(grid));
}

void ArcadeSessionManager::clear() {
    GameConfig::setArcadeSession("");
}

BubbleGrid* ArcadeSessionManager::loadBubbleGrid() {
    const std::string text = GameConfig::getArcadeSession();
    Json::Value root;
    BubbleGrid* grid = nullptr;
    // The parse fills root, so it has to come first; isRestorable then decides whether the run can
    // be played on.
    if (JsonText::parse(text, root) && isRestorable(root)) {
        grid = restore(root);
    } else {
        // A damaged run is set aside before the next save writes over it.
        if (!text.empty()) {
            GameConfig::keepBrokenText(GameConfig::KEY_ARCADE_SESSION, text);
        }
        grid = startNewRun();
    }
    // Done here for both branches, since restore only places the bubbles and does not make these
    // calls itself.
    grid->useAllBubbleColors();
    grid->refreshBubbleExclude();
    return grid;
}

BubbleGrid* ArcadeSessionManager::startNewRun() {
    // Must precede the load, because it puts levelId back to INITIAL_LEVEL, the level loaded next.
    reset();
    return Level().loadLevel(MODE_ARCADE, levelId);
}

// A run without a level is on the first.
int32_t ArcadeSessionManager::savedLevel(const Json::Value& root) {
    return JsonText::has(root, KEY_LEVEL_ID) ? JsonText::getInt(root, KEY_LEVEL_ID) : INITIAL_LEVEL;
}

// A run is only ever saved on one of the arcade levels: a run on any other level (or one whose
// file is gone) could not be played on, and a level it pretends to have reached would become
// the best level.
bool ArcadeSessionManager::isRestorable(const Json::Value& root) {
    if (!root.isObject()) {
        return false;
    }
    const int32_t level = savedLevel(root);
    // The range is tested first, so a file is looked up only for a level number that can exist. An
    // empty full path means that the level's file was not found.
    return level >= INITIAL_LEVEL && level <= GameConfig::ARCADE_LAST_LEVEL &&
           !reef::FileUtils::getInstance()
                .fullPathForFilename(Level::levelPath(MODE_ARCADE, level))
                .empty();
}

// Numbers that no saved run can hold (a counter below zero or beyond any run, a grid mode
// other than the two) are brought into their range, so a damaged run stays playable.
BubbleGrid* ArcadeSessionManager::restore(const Json::Value& root) {
    BubbleGrid* grid = BubbleGrid::create();
    levelId = savedLevel(root);
    gridMode =
        JsonText::getInt(root, KEY_GRID_MODE) == GRID_SHORT_TOP ? GRID_SHORT_TOP : GRID_LONG_TOP;
    // A stored -5 becomes 0 and a stored 5000000 becomes 1000000, which leaves room for counting
    // on.
    shootCount = std::clamp(JsonText::getInt(root, KEY_SHOOT_COUNT), 0, MAX_COUNTER);
    combCount = std::clamp(JsonText::getInt(root, KEY_COMB_COUNT), 0, MAX_COUNTER);
    score = JsonText::getUInt(root, KEY_SCORE);
    // Grid mode and level go into the grid before loadWithoutBubbles, which is handed nothing but
    // the grid. The gridMode field must also be set by now, as restoreBubbles reads it to place
    // the rows.
    grid->setGridMode(gridMode);
    grid->setLevelNumber(levelId);
    Level().loadWithoutBubbles(grid);

    restoreBubbles(JsonText::getArray(root, KEY_BUBBLES), grid);
    // The shooter's bubbles have no cell on the board and their place is not saved, so they are
    // made at 0, 0.
    if (Bubble* bubble = makeBubble(JsonText::getObject(root, KEY_CURRENT_BUBBLE), 0, 0)) {
        currentBubble = bubble;
    }
    if (Bubble* bubble = makeBubble(JsonText::getObject(root, KEY_NEXT_BUBBLE), 0, 0)) {
        nextBubble = bubble;
    }
    return grid;
}

// Reads the entries row by row, with LONG_COL_NUM entries to a row whatever the grid mode: entry n
// belongs to row n / LONG_COL_NUM and column n % LONG_COL_NUM. A short array leaves the remaining
// cells empty.
void ArcadeSessionManager::restoreBubbles(const Json::Value& cells, BubbleGrid* grid) const {
    int column = 0;
    int row = 0;
    for (const Json::Value& entry : cells) {
        // Entries beyond the last row are ignored, so an overlong array cannot place bubbles
        // outside the board.
        if (row >= Layout::ROW_NUM) {
            break;
        }
        // Neighbouring rows are shifted against each other, and the parity of mode plus row picks
        // the start: a sum of 4 takes COL_ODD_MIN_X, a sum of 5 takes COL_EVEN_MIN_X. Row 0 lies
        // at ROW_MAX_Y and later rows lie lower.
        const int minX = (gridMode + row) % 2 == 0 ? Layout::COL_ODD_MIN_X : Layout::COL_EVEN_MIN_X;
        const float x = static_cast<float>(minX + Layout::BUBBLE_D * column);
        const float y = static_cast<float>(Layout::ROW_MAX_Y - Layout::ROW_GAP * row);
        if (Bubble* bubble = makeBubble(entry, x, y)) {
            bubble->setColumn(column);
            bubble->setRow(row);
            grid->add(bubble);
        }
        // Advances for an empty cell too; otherwise the bubbles after a gap would slide into it.
        if (++column == Layout::LONG_COL_NUM) {
            column = 0;
            ++row;
        }
    }
}

Bubble* ArcadeSessionManager::makeBubble(const Json::Value& entry, float x, float y) {
    const int32_t type = JsonText::getInt(entry, KEY_TYPE);
    // Checked before the cast, so that a stored number outside the enum never reaches the factory.
    // An unknown props number is milder: the bubble is made without props.
    if (!isBubbleType(type)) {
        return nullptr;
    }
    Bubble* bubble = SpriteFactory::product(static_cast<BubbleTypes>(type), x, y);
    const int32_t props = JsonText::getInt(entry, KEY_PROPS_TYPE);
    if (bubble != nullptr && isPropsType(props)) {
        SpriteFactory::addProps(bubble, static_cast<PropsTypes>(props));
    }
    return bubble;
}
