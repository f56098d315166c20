// The floor the page's budgets are measured against: the same toolchain, SDL and WebGL
// renderer, a window that is only cleared and presented every animation frame.
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdio>

#include "engine/backend/web/FrameTimes.h"

namespace {

constexpr int FIRST_WIDTH = 640;
constexpr int FIRST_HEIGHT = 1136;

SDL_Renderer* renderer = nullptr;
bool drewFirstFrame = false;

void frame() {
    const double start = reef::FrameTimes::nowMs();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    reef::FrameTimes::shared().add(reef::FrameTimes::nowMs() - start);
    if (!drewFirstFrame) {
        drewFirstFrame = true;
        reef::FrameTimes::markFirstFrame();
        std::puts("[web] first frame drawn");
    }
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, FIRST_WIDTH,
                         FIRST_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) return 1;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) return 1;
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
