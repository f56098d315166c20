/*
 * Turns a program's argument words into options, operands and the help and version flags by
 * running getopt_long over a private copy of them, and writes the texts that go with that. The
 * constructor appends the two built-in options to the caller's, so one list drives the scan, the
 * error texts and the usage page. read() is the way in for main(): it parses, answers help or
 * version itself, and hands back an exit status or nothing. The scan goes through getopt's global
 * variables, so two parses must not run at the same time.
 */
#include "common/CommandLine.h"

#include <getopt.h>

#include <cstdio>
#include <sstream>
#include <utility>

namespace {

// getopt_long hands back each long option's index above every character code, so a reply can
// never be mistaken for a short option.
constexpr int LONG_OPTION_BASE = 256;
// The reply for a word that is not an option, in "-" mode: operands come back in their place,
// whatever POSIXLY_CORRECT says.
constexpr int OPERAND = 1;
// An option line keeps this many characters for the option itself; the help text starts right
// after them.
constexpr size_t HELP_COLUMN = 22;
constexpr const char* HELP_OPTION = "help";
constexpr const char* VERSION_OPTION = "version";

std::string optionWord(const CommandLine::Option& option) {
    std::string word = "--" + option.name;
    if (!option.valueName.empty()) word += " " + option.valueName;
    return word;
}

}  // namespace

CommandLine::CommandLine(std::string program, std::vector<std::string> synopses,
                         std::string summary, std::vector<Option> options)
    : program(std::move(program)),
      synopses(std::move(synopses)),
      summary(std::move(summary)),
      options(std::move(options)) {
    // The constructor's parameter of the same name has been moved from by now, so this-> is needed
    // to reach the member. Coming last, the two leave the caller's options at indices 0 to n-1.
    this->options.push_back({HELP_OPTION, "", "show this text and leave"});
    this->options.push_back({VERSION_OPTION, "", "show the version and leave"});
}

bool CommandLine::parse(const std::vector<std::string>& args, Parsed& out,
                        std::string& error) const {
    // The entries borrow their names from options, which must not change during the scan. Each
    // option replies with 256 plus its index, so the third one replies 258.
    std::vector<option> table;
    for (size_t i = 0; i < options.size(); ++i) {
        table.push_back({options[i].name.c_str(),
                         options[i].valueName.empty() ? no_argument : required_argument, nullptr,
                         LONG_OPTION_BASE + static_cast<int>(i)});
    }
    // getopt_long knows the table's length only by this all-zero entry.
    table.push_back({nullptr, 0, nullptr, 0});
    // getopt_long reorders the words it is given, so it gets copies.
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    // Points into the strings of words, so it is filled once words has its final size; a later
    // insertion could move them.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // Filled aside and moved to out at the very end, so a line that is turned away leaves out as
    // it was.
    Parsed parsed;
    optind = 0;  // a fresh scan each time
    // Keeps getopt from printing messages of its own; the reasons are put into error here.
    opterr = 0;
    const int argc = static_cast<int>(words.size());
    for (;;) {
        // The leading "-" returns operands in place, ":" makes a missing value reply ':' instead
        // of '?', and h is the one short option.
        const int reply = getopt_long(argc, argv.data(), "-:h", table.data(), nullptr);
        if (reply == -1) break;
        if (reply == OPERAND) {
            parsed.operands.emplace_back(optarg);
        } else if (reply == 'h') {
            parsed.help = true;
        } else if (reply >= LONG_OPTION_BASE) {
            const Option& given = options[static_cast<size_t>(reply - LONG_OPTION_BASE)];
            if (given.name == HELP_OPTION) {
                parsed.help = true;
            } else if (given.name == VERSION_OPTION) {
                parsed.version = true;
            } else {
                parsed.options.push_back({given.name, optarg != nullptr ? optarg : ""});
            }
        } else if (reply == ':') {
            // After a missing value optopt holds the option's own code: 258 names options[2],
            // while a code below 256 is a short option's character.
            error = optopt >= LONG_OPTION_BASE
                        ? "--" + options[static_cast<size_t>(optopt - LONG_OPTION_BASE)].name +
                              " needs a value"
                        : std::string("-") + static_cast<char>(optopt) + " needs a value";
            return false;
        } else if (optopt >= LONG_OPTION_BASE) {
            // A known long option in optopt with a '?' reply means a value was given to a switch,
            // as in "--help=x".
            error = "--" + options[static_cast<size_t>(optopt - LONG_OPTION_BASE)].name +
                    " takes no value";
            return false;
        } else if (optopt != 0) {
            error = std::string("unknown option '-") + static_cast<char>(optopt) + "'";
            return false;
        } else {
            // For an unknown long name optopt is 0, and optind has already moved past the word, so
            // the word stands one before it.
            error = "unknown option '" + words[static_cast<size_t>(optind - 1)] + "'";
            return false;
        }
    }
    // After "--" getopt stops and leaves the rest where they stand.
    for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[static_cast<size_t>(i)]);
    out = std::move(parsed);
    return true;
}

std::optional<int> CommandLine::read(int argc, char** argv, Parsed& out) const {
    std::string error;
    // Skips the program's name in argv[0], so argc must be at least 1.
    if (!parse(std::vector<std::string>(argv + 1, argv + argc), out, error)) return reject(error);
    // Help is looked at first, so a line with both --help and --version shows only the help.
    if (out.help) {
        std::fputs(usage().c_str(), stdout);
        return EXIT_OK;
    }
    if (out.version) {
        std::printf("%s\n", versionLine().c_str());
        return EXIT_OK;
    }
    return std::nullopt;
}

int CommandLine::reject(const std::string& reason) const {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", program.c_str(), reason.c_str(),
                 program.c_str());
    return EXIT_USAGE;
}

std::string CommandLine::usage() const {
    std::ostringstream text;
    for (size_t i = 0; i < synopses.size(); ++i) {
        text << (i == 0 ? "Usage: " : "   or: ") << program << " " << synopses[i] << "\n";
    }
    text << summary << "\n\nOptions:\n";
    for (const Option& option : options) {
        std::string left =
            "  " + (option.name == HELP_OPTION ? "-h, " : std::string()) + optionWord(option);
        std::istringstream lines(option.help);
        std::string line;
        bool first = true;
        while (std::getline(lines, line)) {
            // The help needs at least one blank before it. "  -h, --help" has 12 characters and
            // shares its line; a switch with a 17-letter name makes 21, and 21 + 1 reaches 22, so
            // its help starts on the next line.
            if (first && left.size() + 1 >= HELP_COLUMN) {
                text << left << "\n";
                left.clear();
            }
            // Also pads the emptied left part, which lines up the second and later help lines
            // under the first.
            left.resize(HELP_COLUMN, ' ');
            text << left << line << "\n";
            left.clear();
            first = false;
        }
    }
    return text.str();
}

std::string CommandLine::versionLine() const {
    return program + " " + version();
}

const char* CommandLine::version() {
    return MC_VERSION;
}
