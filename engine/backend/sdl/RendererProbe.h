#pragma once

#include <string>

namespace reef {

// Whether this desktop session's OpenGL is drawn by the CPU (Mesa's llvmpipe, softpipe or
// swrast: no GPU driver, or a virtual display), found without loading OpenGL into the game. A
// short-lived child process opens a hidden OpenGL window and reads the renderer's name; once
// it has loaded the OpenGL libraries they go with it, where in the game they would stay for
// good (most of the window's memory). The answer is kept in the session's runtime folder, so
// later starts on the same display skip the probe.
class RendererProbe {
public:
    enum class Answer { CPU, GPU, UNKNOWN };

    RendererProbe() = default;
    ~RendererProbe();
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

    // Starts the probe; call before SDL's video is started in this process, so the child
    // opens a display connection of its own.
    void start();
    // The answer: from the cache, or from the child (waiting for it at most a few seconds);
    // UNKNOWN when neither can tell.
    Answer answer();

    // Whether an OpenGL renderer of this name rasterises on the CPU.
    static bool isCpuRasteriser(const std::string& rendererName);
    // The cache file for this display, or empty where the session has no runtime folder.
    static std::string cachePath(const char* runtimeDir, const char* display);

    static constexpr int WAIT_MILLISECONDS = 3000;

private:
    Answer fromCache() const;
    void remember(Answer found, const std::string& rendererName) const;

    std::string cache;
    int childPid = -1;
    int readEnd = -1;
    bool cached = false;
    Answer cachedAnswer = Answer::UNKNOWN;
};

}  // namespace reef
