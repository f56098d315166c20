#include "tools/levelcheck/BotPlayer.h"

#include <cstdlib>
#include <memory>

#include "engine/core/RefPtr.h"
#include "game/board/BubbleGrid.h"
#include "game/levels/Level.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/play/BoardPlayDriver.h"
#include "tools/levelcheck/ShooterQueue.h"
#include "tools/levelcheck/ShotPlanner.h"

namespace {
constexpr double FRAMES_PER_SECOND = 60.0;
}  // namespace

unsigned BotPlayer::seedFor(GameModes mode, int level, unsigned seed) {
    // Every level and seed draws its own bubbles, whatever was played before it.
    return seed * 1000003u + static_cast<unsigned>(mode) * 7919u + static_cast<unsigned>(level);
}

bool BotPlayer::isDecided(const BoardPlayDriver& driver) {
    const BubbleLayer* layer = driver.getLayer();
    return layer == nullptr || layer->isLevelCleared() || layer->isLevelFailed();
}

GameResult BotPlayer::playLevel(GameModes mode, int level, unsigned seed) {
    GameResult result;
    result.mode = mode;
    result.level = level;
    result.seed = seed;
    std::srand(seedFor(mode, level, seed));
    frames = 0;
    reef::RefPtr<BubbleGrid> board(Level().loadLevel(mode, level));
    BoardPlayDriver driver(mode, board.get());
    ShooterQueue queue(mode, board.get(), driver.getMuzzle());
    playBoard(driver, queue, LEVEL_SHOT_LIMIT, result);
    result.won = driver.getLayer() && driver.getLayer()->isLevelCleared();
    result.score = driver.getScore();
    result.stars = static_cast<int>(driver.getStars().size());
    result.seconds = static_cast<double>(frames) / FRAMES_PER_SECOND;
    return result;
}

GameResult BotPlayer::playArcadeRun(unsigned seed) {
    GameResult result;
    result.mode = MODE_ARCADE;
    result.seed = seed;
    std::srand(seedFor(MODE_ARCADE, 0, seed));
    frames = 0;
    ArcadeSessionManager* session = ArcadeSessionManager::sharedArcadeSessionManager();
    session->clear();
    session->reset();
    reef::RefPtr<BubbleGrid> board(session->loadBubbleGrid());
    auto driver = std::make_unique<BoardPlayDriver>(MODE_ARCADE, board.get());
    ShooterQueue queue(MODE_ARCADE, board.get(), driver->getMuzzle());
    while (true) {
        result.level = board->getLevelNumber();
        playBoard(*driver, queue, RUN_SHOT_LIMIT, result);
        if (!driver->getLayer()->isLevelCleared()) {
            break;
        }
        result.reached = result.level;
        if (result.level >= ARCADE_LAST_LEVEL) {
            result.won = true;
            break;
        }
        // On to the next level the way the game goes there: through the saved run.
        driver->getLayer()->save();
        board->setLevelNumber(result.level + 1);
        session->save(board.get());
        driver.reset();
        board = session->loadBubbleGrid();
        driver = std::make_unique<BoardPlayDriver>(MODE_ARCADE, board.get());
        queue.setBoard(board.get());
    }
    result.score = session->getScore();
    result.seconds = static_cast<double>(frames) / FRAMES_PER_SECOND;
    session->clear();
    return result;
}

void BotPlayer::playBoard(BoardPlayDriver& driver, ShooterQueue& queue, int limit,
                          GameResult& result) {
    const ShotPlanner planner(driver.getMode());
    while (!isDecided(driver) && result.shots < limit) {
        const ShotChoice choice = planner.choose(*driver.getLayer(), driver.getMuzzle(),
                                                 queue.currentType(), queue.nextType());
        if (choice.swap) {
            queue.swap();
        }
        reef::RefPtr<Bubble> bubble = queue.take();
        if (!bubble) {
            return;
        }
        driver.fire(bubble.get(), choice.ratio);
        ++result.shots;
        frames += driver.stepUntilResolved();
        for (int i = 0; i < SETTLE_FRAMES && !isDecided(driver); ++i) {
            driver.stepFrames(1);
            ++frames;
        }
        queue.refresh();
    }
}
