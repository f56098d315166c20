// The bare display loop the game's window is compared against: a window of the game's first
// size, cleared and presented 60 times a second, nothing drawn.
//
// Usage: bare_sdl_loop [SECONDS] [WIDTH HEIGHT] [--software]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int DEFAULT_WIDTH = 518;
constexpr int DEFAULT_HEIGHT = 920;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

struct Options {
    double seconds = 10.0;
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    bool software = false;
};

// Plain arguments fill seconds, width and height in that order, while --software may stand
// anywhere without using up a position. Values left out keep their defaults.
Options parse(int argc, char** argv) {
    Options options;
    int position = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--software") == 0) {
            options.software = true;
        } else if (position == 0) {
            options.seconds = std::atof(argv[i]);
            ++position;
        } else if (position == 1) {
            options.width = std::atoi(argv[i]);
            ++position;
        } else {
            options.height = std::atoi(argv[i]);
        }
    }
    return options;
}

// The counter starts at an arbitrary point, so only differences between two readings mean
// anything.
double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, 0);
    // Only the accelerated renderer asks for vsync; the software one is paced by the delay in the
    // loop alone.
    const Uint32 flags = options.software ? SDL_RENDERER_SOFTWARE
                                          : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    // A failed window leaves the renderer null as well, so the one check below covers both
    // failures.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    const double start = secondsNow();
    // The time the coming frame is due. It moves on by a fixed step rather than from the end of
    // each delay, so small delay errors do not add up.
    double next = start;
    long frames = 0;
    bool quit = false;
    while (!quit && secondsNow() - start < options.seconds) {
        SDL_Event event;
        // The queue is emptied each frame. Once seen, a quit sticks, and the loop ends after this
        // frame is presented.
        while (SDL_PollEvent(&event)) {
            quit = quit || event.type == SDL_QUIT;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        ++frames;
        // Present does not wait for a vertical blank under Xvfb: keep to 60 frames a second.
        next += FRAME_SECONDS;
        const double wait = next - secondsNow();
        if (wait > 0) {
            // The cast drops the fraction: a wait of 16.67 ms sleeps for 16. The lost part is made
            // up in the next wait, as the due time is left alone.
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        } else {
            // A late frame restarts the schedule from now. Otherwise a 100 ms stall would be
            // followed by about six frames without any wait.
            next = secondsNow();
        }
    }
    std::printf("bare.renderer %s\nbare.frames %ld\nbare.seconds %.3f\n", info.name, frames,
                secondsNow() - start);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
