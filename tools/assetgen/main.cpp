#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/LibraryCaches.h"

// assetgen OUT_DIR           writes every asset of the game into OUT_DIR
// assetgen --contact-sheet FILE   draws every frame of every sheet with its name into FILE
// assetgen --scale N OUT_DIR       the same with the sheets drawn at N times the design size
namespace {
int run(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--scale") == 0) {
        if (!assetgen::SpriteSheet::setScale(std::atoi(argv[2]))) {
            std::fprintf(stderr, "assetgen: --scale takes 1 to %d\n",
                         assetgen::SpriteSheet::MAX_SCALE);
            return 2;
        }
        argv += 2;
        argc -= 2;
    }
    if (argc == 3 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        return assetgen::ContactSheet::write(assetgen::AssetGenerator::sheets(), argv[2]) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen [--scale N] OUT_DIR | assetgen --contact-sheet FILE\n");
        return 2;
    }
    if (!assetgen::AssetGenerator::generate(argv[1])) {
        std::fprintf(stderr, "assetgen: could not write every asset into %s\n", argv[1]);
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
