/*
 * Runs the asset generator from the command line: it parses the arguments, sets the drawing scale
 * and then writes either the whole asset folder or a single contact sheet. The scale is static
 * state of SpriteSheet, so it is set before any sheet is asked for. The exit status comes back
 * through run, and main releases the library caches last.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/CommandLine.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/LibraryCaches.h"
#include "tools/assetgen/SpriteSheet.h"

namespace {

const CommandLine COMMAND_LINE(
    "assetgen", {"[--scale N] OUT_DIR", "--contact-sheet FILE"},
    "Draws every picture, font, particle definition, text table and sound of Marble Cove into\n"
    "OUT_DIR, or every frame of every sheet with its name into one contact sheet.",
    {{"contact-sheet", "FILE", "draw the contact sheet into FILE (PNG) instead"},
     {"scale", "N",
      "draw the sprite sheets at N times the design size (1 to 4, default 1; the web page's\n"
      "are drawn at 2 for a phone's dense screen)"}});

// Applies the options that change how the assets are drawn; false with a reason if one is bad.
bool applyScale(const CommandLine::Parsed& parsed, std::string& error) {
    for (const CommandLine::Given& given : parsed.options) {
        if (given.name != "scale") continue;
        char* end = nullptr;
        const long scale = std::strtol(given.value.c_str(), &end, 10);
        // Text with no digits leaves `end` at the start, and trailing characters as in "2x" leave
        // it short of the terminator; both are refused. The range itself is checked by setScale.
        if (end == given.value.c_str() || *end != '\0' ||
            !assetgen::SpriteSheet::setScale(static_cast<int>(scale))) {
            error = "--scale takes a whole number from 1 to " +
                    std::to_string(assetgen::SpriteSheet::MAX_SCALE);
            return false;
        }
    }
    return true;
}

// Returns the first match, or null when the option is absent. The pointer leads into `parsed`, so
// it is valid only while that object lives unchanged.
const CommandLine::Given* contactSheet(const CommandLine::Parsed& parsed) {
    for (const CommandLine::Given& given : parsed.options) {
        if (given.name == "contact-sheet") return &given;
    }
    return nullptr;
}

int run(int argc, char** argv) {
    CommandLine::Parsed parsed;
    // A value here is a finished exit status, so the program stops without drawing anything.
    if (const auto done = COMMAND_LINE.read(argc, argv, parsed)) return *done;
    std::string error;
    if (!applyScale(parsed, error)) return COMMAND_LINE.reject(error);
    if (const CommandLine::Given* sheet = contactSheet(parsed)) {
        if (!parsed.operands.empty())
            return COMMAND_LINE.reject("--contact-sheet takes no OUT_DIR");
        return assetgen::ContactSheet::write(assetgen::AssetGenerator::sheets(), sheet->value) ? 0
                                                                                               : 1;
    }
    if (parsed.operands.size() != 1) return COMMAND_LINE.reject("one OUT_DIR is needed");
    const std::string& outDir = parsed.operands.front();
    if (!assetgen::AssetGenerator::generate(outDir)) {
        std::fprintf(stderr, "assetgen: could not write every asset into %s\n", outDir.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The status is kept so that the caches are released on every return path of run, after its
    // local objects have been destroyed.
    int status = run(argc, argv);
    assetgen::LibraryCaches::release();
    return status;
}
