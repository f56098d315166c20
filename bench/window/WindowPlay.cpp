// The busy classical board played in a real window for a while, one logic step and one drawn
// frame at a time, paced to 60 frames a second by the window backend: the process's CPU per
// second while playing, measured from outside by process_probe next to the bare display loop.
//
// Usage: window_play [SECONDS]   (prints "window_play.<figure> <value>" lines)
#include "bench/base/BenchWorld.h"
#include "bench/base/BusyBoard.h"

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Director.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr double DEFAULT_SECONDS = 12.0;

using Clock = std::chrono::steady_clock;

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : DEFAULT_SECONDS;
    auto window = std::make_unique<reef::SdlBackend>();
    std::string error;
    if (!window->open(error)) {
        std::fprintf(stderr, "window_play: %s\n", error.c_str());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(window->getWindow()), &info);
    const std::string rendererName = info.name != nullptr ? info.name : "unknown";
    reef::SdlBackend* backend = window.get();
    const reef::Size output = backend->getFrameSize();
    long frames = 0;
    int levels = 0;
    unsigned long long redrawn = 0;
    const Clock::time_point start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    {
        BenchWorld world(std::move(window));
        reef::Director& director = reef::Director::getInstance();
        // A level that ends is played again from the start, so the board stays busy.
        while (elapsed() < seconds) {
            BusyBoard busy;
            ++levels;
            while (elapsed() < seconds && busy.beforeFrame()) {
                director.stepFrame();
                director.drawFrame();
                ++frames;
            }
        }
        redrawn = backend->getRedrawnPixels();
    }
    const double wall = elapsed();
    std::printf("window_play.renderer %s\nwindow_play.frames %ld\nwindow_play.fps %.1f\n"
                "window_play.levels %d\nwindow_play.redrawn_share %.3f\n",
                rendererName.c_str(), frames, static_cast<double>(frames) / wall, levels,
                frames > 0 ? static_cast<double>(redrawn) /
                                 (static_cast<double>(frames) * output.width * output.height)
                           : 0.0);
    return 0;
}
