#include "engine/backend/common/DecodedPictures.h"

#include <SDL_image.h>

#include <filesystem>
#include <unordered_map>

namespace reef {

namespace {

struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const Stamp&) const = default;
};

struct Entry {
    Stamp stamp;
    std::weak_ptr<SDL_Surface> shared;
    DecodedPictures::Picture kept;
};

bool& keeping() {
    static bool keep = true;
    return keep;
}

bool stampOf(const std::string& fullPath, Stamp& stamp) {
    std::error_code error;
    stamp.size = std::filesystem::file_size(fullPath, error);
    if (error) return false;
    stamp.written = std::filesystem::last_write_time(fullPath, error);
    return !error;
}

}  // namespace

DecodedPictures::Picture DecodedPictures::load(const std::string& fullPath) {
    static std::unordered_map<std::string, Entry> decoded;
    Stamp stamp;
    if (!stampOf(fullPath, stamp)) {
        IMG_SetError("cannot read %s", fullPath.c_str());
        return nullptr;
    }
    auto found = decoded.find(fullPath);
    if (found != decoded.end() && found->second.stamp == stamp) {
        if (Picture alive = found->second.shared.lock()) return alive;
    }
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (surface == nullptr) return nullptr;
    Picture picture(surface, SDL_FreeSurface);
    decoded[fullPath] = Entry{stamp, picture, keeping() ? picture : nullptr};
    return picture;
}

void DecodedPictures::keepForTheProcess(bool keep) {
    keeping() = keep;
}

}  // namespace reef
