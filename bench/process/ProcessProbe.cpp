// Runs a program and reports what it cost as a whole process: wall time to its exit, CPU time,
// peak resident memory, and the CPU it used per second of wall time between two moments of its
// run (so start-up is left out of a steady-state figure).
//
// Usage: process_probe NAME [--cpu FROM TO] -- PROGRAM [ARGS...]
// Prints "NAME.wall_ms", "NAME.cpu_s", "NAME.peak_rss_mb" and, with --cpu, "NAME.cpu_per_s".
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string name;
    double cpuFrom = -1.0;
    double cpuTo = -1.0;
    std::vector<char*> command;
};

bool parse(int argc, char** argv, Options& out) {
    if (argc < 4) return false;
    out.name = argv[1];
    int i = 2;
    if (std::strcmp(argv[i], "--cpu") == 0 && i + 2 < argc) {
        out.cpuFrom = std::atof(argv[i + 1]);
        out.cpuTo = std::atof(argv[i + 2]);
        i += 3;
    }
    if (i >= argc || std::strcmp(argv[i], "--") != 0) return false;
    for (++i; i < argc; ++i) out.command.push_back(argv[i]);
    out.command.push_back(nullptr);
    return out.command.size() > 1 && out.cpuTo >= out.cpuFrom;
}

// User plus system seconds of every thread of the process so far; negative once it is gone.
double cpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces: fields are counted after its ')'.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) user = std::stoull(field);
        if (index == 15) {
            system = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t launch(const Options& options) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
        execvp(options.command[0], options.command.data());
        std::perror(options.command[0]);
        _exit(127);
    }
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs("usage: process_probe NAME [--cpu FROM TO] -- PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = launch(options);
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    double cpuPerSecond = -1.0;
    if (options.cpuFrom >= 0.0) {
        auto at = [&](double seconds) {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(seconds)));
        };
        at(options.cpuFrom);
        const double before = cpuSeconds(pid);
        at(options.cpuTo);
        const double after = cpuSeconds(pid);
        if (before >= 0.0 && after >= before) {
            cpuPerSecond = (after - before) / (options.cpuTo - options.cpuFrom);
        }
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const char* name = options.name.c_str();
    std::printf("%s.wall_ms %.1f\n%s.cpu_s %.3f\n%s.peak_rss_mb %.1f\n", name, wall, name, cpu,
                name, static_cast<double>(usage.ru_maxrss) / 1024.0);
    if (options.cpuFrom >= 0.0) std::printf("%s.cpu_per_s %.4f\n", name, cpuPerSecond);
    const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!exitedWell) std::fprintf(stderr, "process_probe: %s did not exit cleanly\n", name);
    return exitedWell && (options.cpuFrom < 0.0 || cpuPerSecond >= 0.0) ? 0 : 1;
}
