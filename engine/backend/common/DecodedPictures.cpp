/*
 * Decodes picture files and remembers them by path, with a stamp that tells whether the file has
 * changed since. prefetch() queues decodes on the worker threads; load() and decodeOnce() collect
 * the results through decodeTaking(), which decodes on the spot when there is none to collect.
 * load() also hands a picture that is still alive to later callers. The maps have no lock, so
 * these three calls belong on one thread; the workers run only decodeFile(), which touches neither
 * map and reads the channel order from an atomic.
 */
#include "engine/backend/common/DecodedPictures.h"

#include <SDL_image.h>

#include <atomic>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/backend/common/ChannelOrder.h"
#include "engine/backend/common/WorkerThreads.h"

namespace reef {

namespace {

// A file counts as unchanged when both size and write time are equal.
struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const Stamp&) const = default;
};

// The weak pointer finds a picture for as long as somebody holds it. kept is that somebody when
// pictures stay for the process, and null otherwise.
struct Entry {
    Stamp stamp;
    std::weak_ptr<SDL_Surface> shared;
    DecodedPictures::Picture kept;
};

// A picture decoded on a worker, with SDL_image's reason when it failed: the error text of
// another thread is not this one's.
struct Decoded {
    DecodedPictures::Picture picture;
    std::string error;
};

// The stamp is taken before the task is queued, so a file that changes afterwards no longer
// matches and is decoded again.
struct Prefetched {
    Stamp stamp;
    WorkerThreads::Task<Decoded> task;
};

bool& keeping() {
    static bool keep = true;
    return keep;
}

std::unordered_map<std::string, Entry>& decodedPictures() {
    static std::unordered_map<std::string, Entry> decoded;
    return decoded;
}

std::unordered_map<std::string, Prefetched>& prefetchedPictures() {
    static std::unordered_map<std::string, Prefetched> prefetched;
    return prefetched;
}

bool stampOf(const std::string& fullPath, Stamp& stamp) {
    // With an error_code a missing file answers false here instead of throwing.
    std::error_code error;
    stamp.size = std::filesystem::file_size(fullPath, error);
    if (error) return false;
    stamp.written = std::filesystem::last_write_time(fullPath, error);
    return !error;
}

std::atomic<Uint32>& translucentOrder() {
    static std::atomic<Uint32> order{SDL_PIXELFORMAT_UNKNOWN};
    return order;
}

Decoded decodeFile(const std::string& fullPath) {
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (surface == nullptr) return Decoded{nullptr, IMG_GetError()};
    DecodedPictures::Picture picture(surface, SDL_FreeSurface);
    // Only pictures with an alpha channel are turned. The surface has a single owner at this
    // point, so turned() can swap its channels in place.
    if (surface->format->Amask != 0) {
        picture = ChannelOrder::turned(std::move(picture), translucentOrder().load());
    }
    return Decoded{std::move(picture), {}};
}

// The picture prefetched for this very file, waited for; or one decoded now.
DecodedPictures::Picture decodeTaking(const std::string& fullPath, const Stamp& stamp) {
    auto& prefetched = prefetchedPictures();
    auto found = prefetched.find(fullPath);
    Decoded decoded;
    if (found != prefetched.end() && found->second.stamp == stamp) {
        // Blocks until the worker has finished this picture.
        decoded = found->second.task.get();
    } else {
        if (found != prefetched.end()) found->second.task.cancel();
        decoded = decodeFile(fullPath);
    }
    // The entry goes whether it was used or outdated, so one prefetch serves one request.
    if (found != prefetched.end()) prefetched.erase(found);
    // Puts the reason, perhaps a worker's, on this thread, where the caller asks IMG_GetError()
    // for it.
    if (!decoded.picture) IMG_SetError("%s", decoded.error.c_str());
    return decoded.picture;
}

bool alreadyDecoded(const std::string& fullPath, const Stamp& stamp) {
    auto& decoded = decodedPictures();
    auto found = decoded.find(fullPath);
    return found != decoded.end() && found->second.stamp == stamp &&
           !found->second.shared.expired();
}

}  // namespace

DecodedPictures::Picture DecodedPictures::load(const std::string& fullPath) {
    auto& decoded = decodedPictures();
    Stamp stamp;
    if (!stampOf(fullPath, stamp)) {
        IMG_SetError("cannot read %s", fullPath.c_str());
        return nullptr;
    }
    auto found = decoded.find(fullPath);
    if (found != decoded.end() && found->second.stamp == stamp) {
        // lock() gives null once the last holder has let go; the picture is then decoded again
        // below.
        if (Picture alive = found->second.shared.lock()) return alive;
    }
    Picture picture = decodeTaking(fullPath, stamp);
    if (!picture) return nullptr;
    // Replacing an outdated entry drops only the cache's hold on the old picture; its users keep
    // theirs.
    decoded[fullPath] = Entry{stamp, picture, keeping() ? picture : nullptr};
    return picture;
}

DecodedPictures::Picture DecodedPictures::decodeOnce(const std::string& fullPath) {
    Stamp stamp;
    if (!stampOf(fullPath, stamp)) {
        IMG_SetError("cannot read %s", fullPath.c_str());
        return nullptr;
    }
    return decodeTaking(fullPath, stamp);
}

void DecodedPictures::prefetch(const std::vector<std::string>& fullPaths) {
    // SDL_image sets itself up on its first picture; that must not happen on several threads.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    auto& prefetched = prefetchedPictures();
    const std::unordered_set<std::string> wanted(fullPaths.begin(), fullPaths.end());
    // Pictures no longer wanted are cancelled before new ones are queued. Those still wanted stay,
    // so work already begun on them is not lost.
    for (auto it = prefetched.begin(); it != prefetched.end();) {
        if (wanted.count(it->first) == 0) {
            it->second.task.cancel();
            it = prefetched.erase(it);
        } else {
            ++it;
        }
    }
    // In the screen's order: its first picture is the first one it waits for.
    for (const std::string& fullPath : fullPaths) {
        Stamp stamp;
        // A file that cannot be read is passed over quietly; the later load() reports it.
        if (!stampOf(fullPath, stamp) || alreadyDecoded(fullPath, stamp)) continue;
        auto found = prefetched.find(fullPath);
        if (found != prefetched.end() && found->second.stamp == stamp) continue;  // or named twice
        if (found != prefetched.end()) found->second.task.cancel();
        prefetched[fullPath] = Prefetched{
            stamp, WorkerThreads::shared().run<Decoded>([fullPath] { return decodeFile(fullPath); },
                                                        WorkerThreads::Urgency::SOON)};
    }
}

void DecodedPictures::turnTranslucentTo(Uint32 format) {
    translucentOrder().store(format);
}

void DecodedPictures::keepForTheProcess(bool keep) {
    keeping() = keep;
}

}  // namespace reef
