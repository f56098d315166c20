// The busy classical board played in a real window for a while, one logic step and one drawn
// frame at a time, paced to 60 frames a second by the window backend: the process's CPU per
// second while playing, measured from outside by process_probe next to the bare display loop.
//
// What a player's GPU is asked per frame is counted at SDL's door: the program is linked with
// SDL_RenderGeometry wrapped (bench.cmake), and every drawn frame's calls and texture changes are
// reported; with SDL_RENDER_DRIVER=opengl they are the OpenGL path's draw calls and binds.
//
// Usage: window_play [SECONDS]   (prints "window_play.<figure> <value>" lines)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/base/BenchWorld.h"
#include "bench/base/BusyBoard.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Director.h"

namespace {

constexpr double DEFAULT_SECONDS = 12.0;

using Clock = std::chrono::steady_clock;

// The current frame's geometry calls, and how often they changed texture (the first texture of
// a frame counts as a change: it is bound anew after the present).
struct GeometryCalls {
    long calls = 0;
    long textureChanges = 0;
    SDL_Texture* last = nullptr;
    bool any = false;
};
GeometryCalls thisFrame;

struct PerFrame {
    std::vector<long> calls;
    std::vector<long> textureChanges;
};

void endFrame(PerFrame& frames) {
    // A frame like the one shown is not drawn at all: no call, nothing to count.
    if (thisFrame.calls > 0) {
        frames.calls.push_back(thisFrame.calls);
        frames.textureChanges.push_back(thisFrame.textureChanges);
    }
    thisFrame = GeometryCalls{};
}

long medianOf(std::vector<long> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long largestOf(const std::vector<long>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace

extern "C" int __real_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                         const SDL_Vertex* vertices, int vertexCount,
                                         const int* indices, int indexCount);

extern "C" int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                         const SDL_Vertex* vertices, int vertexCount,
                                         const int* indices, int indexCount) {
    ++thisFrame.calls;
    if (!thisFrame.any || texture != thisFrame.last) ++thisFrame.textureChanges;
    thisFrame.any = true;
    thisFrame.last = texture;
    return __real_SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
}

int main(int argc, char** argv) {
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
    PerFrame geometry;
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
                endFrame(geometry);
                ++frames;
            }
        }
        redrawn = backend->getRedrawnPixels();
    }
    const double wall = elapsed();
    std::printf(
        "window_play.renderer %s\nwindow_play.frames %ld\nwindow_play.fps %.1f\n"
        "window_play.levels %d\nwindow_play.redrawn_share %.3f\n",
        rendererName.c_str(), frames, static_cast<double>(frames) / wall, levels,
        frames > 0 ? static_cast<double>(redrawn) /
                         (static_cast<double>(frames) * output.width * output.height)
                   : 0.0);
    std::printf(
        "window_play.draw_calls.median %ld\nwindow_play.draw_calls.max %ld\n"
        "window_play.texture_changes.median %ld\nwindow_play.texture_changes.max %ld\n",
        medianOf(geometry.calls), largestOf(geometry.calls), medianOf(geometry.textureChanges),
        largestOf(geometry.textureChanges));
    return 0;
}
