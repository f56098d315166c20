// The game's screens and the three modes, started from a settings store of well-typed but
// random progress: numbers at and around every limit, records and a saved arcade run that read
// as JSON, so the input reaches the game code behind the readers (scene building, counters,
// a shot fired and resolved) and not only the readers themselves.
#include <fuzzer/FuzzedDataProvider.h>
#include <json/value.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Scene.h"
#include "engine/core/UserDefault.h"
#include "game/board/BubbleGrid.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/ClassicalScene.h"
#include "game/modes/PuzzleScene.h"
#include "game/module/GameSession.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "game/persist/JsonText.h"
#include "game/screens/AchivementScene.h"
#include "game/screens/LevelScene.h"
#include "game/screens/MenuScene.h"
#include "game/screens/WorldSelectScene.h"
#include "tests/fuzz/FuzzWorld.h"

namespace {

// The two ends of int32 are there to bring out overflow where the game adds to or multiplies a
// stored number.
constexpr int32_t LOWEST = std::numeric_limits<int32_t>::min();
constexpr int32_t HIGHEST = std::numeric_limits<int32_t>::max();
// Every edge of a range the game knows (seasons, levels, arcade levels, positions) and of int.
constexpr int32_t LIMITS[] = {LOWEST, -101, -1, 0,   1,   2,   3,   4,   5,   7,           19,
                              20,     21,   99, 100, 101, 399, 400, 401, 999, HIGHEST - 1, HIGHEST};
// Ids are drawn independently, so a list may hold the same id twice.
constexpr int MAX_RECORDS = 8;
constexpr int LAST_BUBBLE_TYPE = 13;
constexpr int LAST_PROPS_TYPE = 6;
// Long enough to enter a scene, fire once, see the shot land and the scene poll its result.
constexpr int FRAMES_BEFORE_SHOT = 20;
// Together with the aiming frames and those after the back key, one input asks for at most 20 + 1
// + 1 + 100 + 2 = 124 frames.
constexpr int FRAMES_AFTER_SHOT = 100;
constexpr float MUZZLE_X = 320.0f;
constexpr float AIM_Y = 700.0f;
// The drag runs from (320, 500) to (aimX, 700), and only its end depends on the input.
constexpr float DRAG_START_Y = 500.0f;

const char* const INTEGER_KEYS[] = {
    GameConfig::KEY_GAME_MODE,
    GameConfig::KEY_CURRENT_GAME_MODE,
    GameConfig::KEY_CURRENT_SEASON,
    GameConfig::KEY_CLASSICAL_CURRENT_LEVEL,
    Config::KEY_CURRENT_LEVEL,
    Config::KEY_MAX_LEVEL,
    GameConfig::KEY_CLASSICAL_MAX_SEASON,
    GameConfig::KEY_PUZZLE_MAX_SEASON,
    GameConfig::KEY_ARCADE_BEST_SCORE,
    GameConfig::KEY_ARCADE_BEST_LEVEL,
    GameConfig::KEY_BEST_COMB_COUNT,
    GameConfig::KEY_SHOOT_BUBBLE_COUNT,
    GameConfig::KEY_CLEAR_BUBBLE_COUNT,
    GameConfig::KEY_PLAY_GAME_TIME,
    GameConfig::KEY_LAST_START_TIME,
};

// Held as factories, so a scene is built only when its entry is called, after the store is filled.
// The input picks an entry by index, so changing the order changes which scene an existing corpus
// file starts.
const std::array<std::function<reef::Scene*()>, 7> SCENES = {
    [] { return MenuScene::scene(); },      [] { return WorldSelectScene::scene(); },
    [] { return LevelScene::scene(); },     [] { return AchivementScene::scene(); },
    [] { return ClassicalScene::scene(); }, [] { return PuzzleScene::scene(); },
    [] { return ArcadeScene::scene(); },
};

// A number from the limits most of the time, any 32-bit number otherwise.
int32_t number(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        return LIMITS[in.ConsumeIntegralInRange<size_t>(0, std::size(LIMITS) - 1)];
    }
    // Once the input bytes run out, the provider returns the lowest value of each range. The bool
    // above is then false and this line gives LOWEST, so a short input still fills every key.
    return in.ConsumeIntegral<int32_t>();
}

// Both ranges start at -1, one below zero, and end at the last known type.
Json::Value bubble(FuzzedDataProvider& in) {
    Json::Value entry(Json::objectValue);
    entry["type"] = in.ConsumeIntegralInRange<int>(-1, LAST_BUBBLE_TYPE);
    entry["props_type"] = in.ConsumeIntegralInRange<int>(-1, LAST_PROPS_TYPE);
    return entry;
}

std::string records(FuzzedDataProvider& in) {
    Json::Value all(Json::arrayValue);
    const int count = in.ConsumeIntegralInRange<int>(0, MAX_RECORDS);
    for (int i = 0; i < count; ++i) {
        Json::Value record(Json::objectValue);
        record["id"] = number(in);
        // The cast wraps negative numbers into the upper half of the unsigned range: -1 is stored
        // as 4294967295.
        record["score"] = static_cast<uint32_t>(number(in));
        record["stars"] = number(in);
        all.append(record);
    }
    return JsonText::write(all);
}

// Either no saved run at all or one with every field present; the values may still contradict each
// other, such as a level id far outside the game.
std::string arcadeRun(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        return "";
    }
    Json::Value run(Json::objectValue);
    run["level_id"] = number(in);
    run["grid_mode"] = number(in);
    run["score"] = static_cast<uint32_t>(number(in));
    run["shoot_count"] = number(in);
    run["comb_count"] = number(in);
    run["current_bubble"] = bubble(in);
    run["next_bubble"] = bubble(in);
    // A reference into `run`, so the appends below fill the saved run itself and not a copy.
    Json::Value& cells = run["bubbles"] = Json::Value(Json::arrayValue);
    // The list may be shorter than the board, down to empty, but never longer than its cell count.
    const int count = in.ConsumeIntegralInRange<int>(0, BubbleGrid::CELL_COUNT);
    for (int i = 0; i < count; ++i) {
        cells.append(bubble(in));
    }
    return JsonText::write(run);
}

// Each call takes the next values from the input, so the order of these lines decides what a given
// input means. Adding a key in the middle shifts everything read after it.
void writeProgress(FuzzedDataProvider& in) {
    reef::UserDefault& store = reef::UserDefault::getInstance();
    for (const char* key : INTEGER_KEYS) {
        store.setIntegerForKey(key, number(in));
    }
    for (int season = 1; season <= 4; ++season) {
        store.setIntegerForKey(GameConfig::classicalSeasonKey(season), number(in));
        store.setIntegerForKey(GameConfig::puzzleSeasonKey(season), number(in));
    }
    store.setBoolForKey(Config::KEY_SOUND, in.ConsumeBool());
    store.setStringForKey(GameConfig::KEY_CLASSICAL_ACHIVEMENT, records(in));
    store.setStringForKey(GameConfig::KEY_PUZZLE_ACHIVEMENT, records(in));
    store.setStringForKey(GameConfig::KEY_ARCADE_SESSION, arcadeRun(in));
}

// Stops early once the director has ended, so later calls for the same input do nothing.
void frames(int count) {
    reef::Director& director = reef::Director::getInstance();
    for (int i = 0; i < count && !director.isEnded(); ++i) {
        director.stepFrame();
        director.drawFrame();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::start(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made on the first input and shared by all later ones. It is static because every GameSession
    // takes it by reference and must not outlive it.
    static std::unique_ptr<reef::HeadlessBackend> backend =
        std::make_unique<reef::HeadlessBackend>();
    FuzzedDataProvider in(data, size);
    const size_t scene = in.ConsumeIntegralInRange<size_t>(0, SCENES.size() - 1);
    const float aimX = in.ConsumeFloatingPointInRange<float>(0.0f, 640.0f);

    // Removes the files of the previous input, so each run starts from its own settings only and a
    // failure can be repeated from one input.
    FuzzWorld::clearScratch();
    {
        // The inner block ends the session before drain() runs below.
        GameSession session(*backend, FuzzWorld::scratch() + "settings.xml");
        // Progress is written and flushed before start() and before the scene is built, so both
        // meet the random values and not defaults.
        writeProgress(in);
        reef::UserDefault::getInstance().flush();
        session.start();
        reef::Director::getInstance().replaceScene(SCENES[scene]());
        frames(FRAMES_BEFORE_SHOT);
        // Aim and fire in a game; a drag on a screen.
        backend->touchDown(MUZZLE_X, DRAG_START_Y);
        // Down, move and up are separated by a frame each, so the scene gets to update between
        // them.
        frames(1);
        backend->touchMove(aimX, AIM_Y);
        frames(1);
        backend->touchUp(aimX, AIM_Y);
        frames(FRAMES_AFTER_SHOT);
        // Two more frames let the scene under test react to the back key, including any change of
        // scene it asks for.
        backend->pressKey(reef::KeyCode::KEY_BACK);
        frames(2);
    }
    FuzzWorld::drain();
    return 0;
}
