#include <cstdio>

#include "common/CommandLine.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/LibraryCaches.h"

namespace {

const CommandLine COMMAND_LINE(
    "assetgen", {"OUT_DIR", "--contact-sheet FILE"},
    "Draws every picture, font, particle definition, text table and sound of Marble Cove into\n"
    "OUT_DIR, or every frame of every sheet with its name into one contact sheet.",
    {{"contact-sheet", "FILE", "draw the contact sheet into FILE (PNG) instead"}});

int run(int argc, char** argv) {
    CommandLine::Parsed parsed;
    if (const auto done = COMMAND_LINE.read(argc, argv, parsed)) return *done;
    if (!parsed.options.empty()) {
        if (!parsed.operands.empty())
            return COMMAND_LINE.reject("--contact-sheet takes no OUT_DIR");
        const std::string& file = parsed.options.back().value;
        return assetgen::ContactSheet::write(assetgen::AssetGenerator::sheets(), file) ? 0 : 1;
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
    int status = run(argc, argv);
    assetgen::LibraryCaches::release();
    return status;
}
