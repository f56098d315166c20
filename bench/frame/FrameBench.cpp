// A busy classical frame, stepped headless: a deep board with walking creatures, a shot in flight
// with its trail, score labels and clusters exploding. Each frame is timed in three parts: the
// logic step, building the draw list, and drawing it with the software renderer at 640 x 1136.
//
// Usage: frame_bench [FRAMES]   (prints "frame.<part>.<figure> <value>" lines)
#include "bench/base/BenchWorld.h"
#include "bench/frame/FrameTimes.h"

#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "game/board/Layout.h"
#include "game/play/BoardPlayDriver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The deepest committed classical board, with four creatures walking on it.
constexpr int BUSY_LEVEL = 392;
constexpr int DEFAULT_FRAMES = 1800;
// A new shot leaves this many frames after the last one resolved, while its explosion, falling
// bubbles and score labels are still moving.
constexpr int FRAMES_BETWEEN_SHOTS = 6;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Run {
    FrameTimes logic{"logic"};
    FrameTimes drawList{"draw_list"};
    FrameTimes raster{"raster"};
    int shots = 0;
    size_t batches = 0;
    size_t vertices = 0;
};

void playBusyBoard(BenchWorld& world, int frames, Run& run)
{
    reef::RefPtr<BubbleGrid> board(BenchWorld::levelBoard(MODE_CLASSICAL, BUSY_LEVEL));
    BoardPlayDriver driver(MODE_CLASSICAL, board.get());
    if (reef::Sprite* background = reef::Sprite::createWithSpriteFrameName("play_bg.png")) {
        background->setPosition(Layout::HALF_WIDTH, Layout::HALF_HEIGHT);
        driver.getScene()->addChild(background, -10);
    }
    reef::Director& director = reef::Director::getInstance();
    int quiet = 0;
    for (int frame = 0; frame < frames; ++frame) {
        BubbleLayer* layer = driver.getLayer();
        if (layer->isLevelCleared() || layer->isLevelFailed()) {
            break;
        }
        if (!layer->isShooting() && ++quiet > FRAMES_BETWEEN_SHOTS) {
            quiet = 0;
            const float ratio = -0.8f + 1.6f * static_cast<float>((run.shots * 7) % 17) / 16.0f;
            driver.fire(static_cast<BubbleTypes>(COLOR_A + run.shots % 5), ratio);
            ++run.shots;
        }
        Clock::time_point start = Clock::now();
        director.stepFrame();
        run.logic.add(millisecondsSince(start));

        start = Clock::now();
        reef::DrawList list;
        list.clearColor = reef::Color4B(0, 0, 0, 255);
        reef::Renderer renderer(list);
        renderer.visit(director.getRunningScene());
        run.drawList.add(millisecondsSince(start));

        start = Clock::now();
        world.getBackend().render(list);
        world.getBackend().renderLastFrame();
        run.raster.add(millisecondsSince(start));

        run.batches = std::max(run.batches, list.batches.size());
        size_t vertices = 0;
        for (const reef::DrawBatch& batch : list.batches) {
            vertices += batch.vertices.size();
        }
        run.vertices = std::max(run.vertices, vertices);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_FRAMES;
    Run run;
    {
        BenchWorld world;
        playBusyBoard(world, frames, run);
    }
    std::fputs(run.logic.report().c_str(), stdout);
    std::fputs(run.drawList.report().c_str(), stdout);
    std::fputs(run.raster.report().c_str(), stdout);
    std::printf("frame.shots %d\nframe.max_batches %zu\nframe.max_vertices %zu\n", run.shots,
                run.batches, run.vertices);
    return 0;
}
