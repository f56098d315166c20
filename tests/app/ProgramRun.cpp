/*
 * Runs a command line through the shell and hands back its exit status and both output texts. The
 * texts pass through two files in the given folder, removed once read, so a caller can then
 * inspect what the program itself left there.
 */
#include "tests/app/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProgramRun runProgram(const std::string& commandLine, const std::string& folder) {
    const std::filesystem::path out = std::filesystem::path(folder) / "stdout.txt";
    const std::filesystem::path err = std::filesystem::path(folder) / "stderr.txt";
    const std::string command = "cd '" + folder + "' && " + commandLine + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    ProgramRun result;
    // system() returns an encoded wait status, so exit status 2 has to be unpacked before it can
    // be compared.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readWhole(out);
    result.err = readWhole(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}
