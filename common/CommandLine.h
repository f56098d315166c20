#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of every program of the project (marble-cove, reef-demo, assetgen, levelgen,
// levelcheck), read one way with getopt_long: each answers --help and --version alike, takes
// "--name value" and "--name=value", and turns away what it does not know with status 2.
class CommandLine {
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_USAGE = 2;

    struct Option {
        std::string name;       // without the dashes
        std::string valueName;  // empty: a switch that takes no value
        std::string help;       // one or more lines
    };
    // One option as it was given, in the order of the line.
    struct Given {
        std::string name;
        std::string value;
    };
    struct Parsed {
        std::vector<Given> options;
        std::vector<std::string> operands;  // the words that are not options, in order
        bool help = false;
        bool version = false;
    };

    CommandLine(std::string program, std::vector<std::string> synopses, std::string summary,
                std::vector<Option> options);

    // False, with a one-line reason in error, for an option it does not know, a value missing
    // after an option or given to a switch.
    bool parse(const std::vector<std::string>& args, Parsed& out, std::string& error) const;
    // For main(): reads argv; answers --help and --version on standard output and a bad line on
    // standard error. The status to leave with, or nothing when the program should go on.
    std::optional<int> read(int argc, char** argv, Parsed& out) const;
    // Writes "program: reason" with a pointer to --help, one line on standard error; answers
    // EXIT_USAGE.
    int reject(const std::string& reason) const;

    std::string usage() const;
    // "program version", the first line of --version.
    std::string versionLine() const;
    // The version of the CMake project.
    static const char* version();
    const std::string& programName() const { return program; }

private:
    std::string program;
    std::vector<std::string> synopses;
    std::string summary;
    std::vector<Option> options;
};
