// A busy classical frame, stepped headless: a deep board with walking creatures, a shot in flight
// with its trail, score labels and clusters exploding. Each frame is timed in three parts: the
// logic step, building the draw list, and drawing it with the software renderer at 640 x 1136.
//
// Usage: frame_bench [FRAMES]   (prints "frame.<part>.<figure> <value>" lines)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/base/BenchWorld.h"
#include "bench/base/BusyBoard.h"
#include "bench/frame/FrameTimes.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Renderer.h"

namespace {

constexpr int DEFAULT_FRAMES = 1800;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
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

void playBusyBoard(reef::HeadlessBackend& backend, int frames, Run& run) {
    BusyBoard busy;
    reef::Director& director = reef::Director::getInstance();
    for (int frame = 0; frame < frames && busy.beforeFrame(); ++frame) {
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
        backend.render(list);
        backend.renderLastFrame();
        run.raster.add(millisecondsSince(start));

        run.batches = std::max(run.batches, list.batches.size());
        run.vertices = std::max(run.vertices, list.vertexCount());
    }
    run.shots = busy.getShots();
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_FRAMES;
    Run run;
    {
        BenchWorld world;
        playBusyBoard(*world.getHeadless(), frames, run);
    }
    std::fputs(run.logic.report().c_str(), stdout);
    std::fputs(run.drawList.report().c_str(), stdout);
    std::fputs(run.raster.report().c_str(), stdout);
    std::printf("frame.shots %d\nframe.max_batches %zu\nframe.max_vertices %zu\n", run.shots,
                run.batches, run.vertices);
    return 0;
}
