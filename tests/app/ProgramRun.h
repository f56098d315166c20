#pragma once

#include <string>

// One whole process of a program of the project, as a player or a script starts it.
struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out;
    std::string err;
};

// Runs a shell command line with `folder` as its working folder, keeping its standard output
// and standard error apart (in files of that folder).
ProgramRun runProgram(const std::string& commandLine, const std::string& folder);
