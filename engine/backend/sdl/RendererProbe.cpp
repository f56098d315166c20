/*
 * Asks a forked child process for the OpenGL renderer's name and turns it into a CPU or GPU
 * answer, kept in one small file per display. start() tries that file first and forks only when it
 * gives no answer; answer() later reads the child's pipe, reaps the child, judges the name and
 * writes the file. The two share the cached answer, the child's id and the pipe's read end, so
 * start() has to run first. Without fork support, only the file can answer.
 */
#include "engine/backend/sdl/RendererProbe.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#define REEF_PROBE_IN_A_CHILD 1
#endif

namespace reef {

namespace {

constexpr const char* CPU_WORD = "cpu";
constexpr const char* GPU_WORD = "gpu";

#ifdef REEF_PROBE_IN_A_CHILD
// The child: a hidden OpenGL window, the renderer's name down the pipe, and out without
// running anything the parent registered to run at exit.
[[noreturn]] void probeInThisChild(int writeEnd) {
    std::string name;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window =
            SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const GLubyte*(APIENTRY*)(GLenum);
        const auto getString =
            context != nullptr ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))
                               : nullptr;
        const GLubyte* renderer = getString != nullptr ? getString(GL_RENDERER) : nullptr;
        if (renderer != nullptr) name = reinterpret_cast<const char*>(renderer);
    }
    // A pipe may take only part of the name at once. If a write fails, the parent gets what was
    // sent so far.
    size_t sent = 0;
    while (sent < name.size()) {
        const ssize_t n = ::write(writeEnd, name.data() + sent, name.size() - sent);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::_exit(0);
}

std::string readUntilClosed(int fd, int timeoutMs, bool& timedOut) {
    std::string text;
    char buffer[256];
    timedOut = false;
    for (;;) {
        pollfd waiting{fd, POLLIN, 0};
        // A closed pipe wakes the poll too, so a child that exits without a name ends in a read of
        // 0 bytes, not in a timeout.
        const int ready = ::poll(&waiting, 1, timeoutMs);
        if (ready <= 0) {
            timedOut = ready == 0;
            return text;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}
#endif

}  // namespace

// Cleans up when start() ran but answer() did not; answer() sets both fields back to -1. The kill
// comes first so that the wait cannot hang on a stuck child.
RendererProbe::~RendererProbe() {
#ifdef REEF_PROBE_IN_A_CHILD
    if (readEnd >= 0) ::close(readEnd);
    if (childPid > 0) {
        ::kill(childPid, SIGKILL);
        ::waitpid(childPid, nullptr, 0);
    }
#endif
}

// Matches part of the name, case-sensitively: "llvmpipe (LLVM, 256 bits)" counts as CPU. An empty
// name gives false, so answer() rules it out beforehand.
bool RendererProbe::isCpuRasteriser(const std::string& rendererName) {
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (rendererName.find(cpu) != std::string::npos) return true;
    }
    return false;
}

std::string RendererProbe::cachePath(const char* runtimeDir, const char* display) {
    if (runtimeDir == nullptr || runtimeDir[0] != '/' || display == nullptr || display[0] == 0) {
        return "";
    }
    // The display's name becomes part of a file name: keep only plain characters.
    std::string key;
    // Display ":0" gives the key "_0", while "wayland-0" stays as it is. Replacing slashes keeps
    // the file directly inside runtimeDir.
    for (const char* c = display; *c != 0 && key.size() < 64; ++c) {
        const bool plain = (*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') ||
                           (*c >= 'A' && *c <= 'Z') || *c == '-';
        key += plain ? *c : '_';
    }
    return std::string(runtimeDir) + "/marble-cove-renderer-" + key;
}

RendererProbe::Answer RendererProbe::fromCache() const {
    std::ifstream in(cache);
    std::string word;
    // Fails alike for a missing and an empty file. The renderer's name after the first word is not
    // read.
    if (!(in >> word)) return Answer::UNKNOWN;
    if (word == CPU_WORD) return Answer::CPU;
    if (word == GPU_WORD) return Answer::GPU;
    return Answer::UNKNOWN;
}

void RendererProbe::remember(Answer found, const std::string& rendererName) const {
    if (cache.empty() || found == Answer::UNKNOWN) return;
    // Written beside the cache and renamed over it, so a reader never meets a half-written file;
    // the process id keeps two running games apart.
    const std::string temporary = cache + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << (found == Answer::CPU ? CPU_WORD : GPU_WORD) << ' ' << rendererName << '\n';
        if (!out) return;
    }
    std::error_code ignored;
    std::filesystem::rename(temporary, cache, ignored);
    if (ignored) std::filesystem::remove(temporary, ignored);
}

void RendererProbe::start() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    cache = cachePath(std::getenv("XDG_RUNTIME_DIR"),
                      wayland != nullptr ? wayland : std::getenv("DISPLAY"));
    cachedAnswer = cache.empty() ? Answer::UNKNOWN : fromCache();
    cached = cachedAnswer != Answer::UNKNOWN;
#ifdef REEF_PROBE_IN_A_CHILD
    // A child of a process whose video is started would share its display connection.
    if (cached || SDL_WasInit(SDL_INIT_VIDEO) != 0) return;
    int ends[2];
    if (::pipe(ends) != 0) return;
    // Empties the stdio buffers before the fork, so the child inherits no pending output.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        probeInThisChild(ends[1]);
    }
    ::close(ends[1]);
    // The parent's write end is closed by now, even after a failed fork; left open, it would keep
    // readUntilClosed from seeing the pipe's end.
    if (pid < 0) {
        ::close(ends[0]);
        return;
    }
    childPid = pid;
    readEnd = ends[0];
#endif
}

RendererProbe::Answer RendererProbe::answer() {
    if (cached) return cachedAnswer;
#ifdef REEF_PROBE_IN_A_CHILD
    if (childPid < 0) return Answer::UNKNOWN;
    bool timedOut = false;
    const std::string name = readUntilClosed(readEnd, WAIT_MILLISECONDS, timedOut);
    ::close(readEnd);
    readEnd = -1;
    // A child that missed the deadline may never exit, and the wait below has no time limit.
    if (timedOut) ::kill(childPid, SIGKILL);
    ::waitpid(childPid, nullptr, 0);
    childPid = -1;
    // No name is not remembered, so the next start of the game probes again.
    if (name.empty()) return Answer::UNKNOWN;
    const Answer found = isCpuRasteriser(name) ? Answer::CPU : Answer::GPU;
    remember(found, name);
    cached = true;
    cachedAnswer = found;
    return found;
#else
    return Answer::UNKNOWN;
#endif
}

}  // namespace reef
