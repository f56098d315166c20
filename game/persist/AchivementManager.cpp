/*
 * Keeps the best results of the classical and puzzle levels in two maps from level id to record.
 * The shared instance reads both maps from GameConfig's texts when it is first asked for. The
 * queries taking a mode choose a map through recordsOf and pass it to the static overload that
 * does the counting. A save changes the map first and then writes that mode's whole text back
 * through GameConfig. After a purge, the next request builds a new instance from the stored texts.
 */
#include "game/persist/AchivementManager.h"

#include <json/value.h>

#include <algorithm>
#include <limits>

#include "game/levels/Season.h"
#include "game/persist/GameConfig.h"
#include "game/persist/JsonText.h"

namespace {

// Stored texts may hold any numbers; sums stop at the largest count instead of overflowing.
int32_t clampStars(int64_t stars) {
    // The sum is clamped while still 64 bits wide, before the narrowing cast. Two records of
    // 2000000000 stars add up to 4000000000 and come out as 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(stars, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Returns the slot by reference, so that creating and purging work on the same pointer.
reef::RefPtr<AchivementManager>& achivementManagerSlot() {
    static reef::RefPtr<AchivementManager> manager;
    return manager;
}

}  // namespace

AchivementManager* AchivementManager::sharedAchivementManager() {
    reef::RefPtr<AchivementManager>& manager = achivementManagerSlot();
    if (!manager) {
        auto* created = new AchivementManager();
        manager = created;
        // The slot now holds its own reference, so the one from new is given back. Releasing
        // before the assignment would destroy the object.
        created->release();
        created->init();
    }
    return manager.get();
}

void AchivementManager::purgeAchivementManager() {
    achivementManagerSlot().reset();
}

bool AchivementManager::init() {
    load(GameConfig::KEY_PUZZLE_ACHIVEMENT, GameConfig::getPuzzleAchivement(), puzzleRecords);
    load(GameConfig::KEY_CLASSICAL_ACHIVEMENT, GameConfig::getClassicalAchivement(),
         classicalRecords);
    return true;
}

// A text that does not read is set aside before the next improvement writes over it.
void AchivementManager::load(const char* key, const std::string& text, RecordMap& map) {
    // This parse only judges the text; initRecord parses it again to fill the map. An empty text
    // is not treated as broken, but one that parses to something other than an array is.
    Json::Value root;
    if (!text.empty() && !(JsonText::parse(text, root) && root.isArray())) {
        GameConfig::keepBrokenText(key, text);
    }
    initRecord(text, map);
}

void AchivementManager::initRecord(const std::string& text, RecordMap& map) {
    Json::Value root;
    if (!JsonText::parse(text, root) || !root.isArray()) {
        return;
    }
    for (const Json::Value& element : root) {
        const int32_t stars = JsonText::getInt(element, "stars");
        const uint32_t score = JsonText::getUInt(element, "score");
        // When an id occurs twice in the text, the later entry replaces the earlier one, without
        // comparing which is better.
        map[JsonText::getInt(element, "id")] = Record::make(stars, score);
    }
}

// The one place that ties a mode to its map. Null for the other modes is what the callers turn
// into a 0 or an ignored save, so a new mode with records needs a case here and a branch in
// saveToFile.
const AchivementManager::RecordMap* AchivementManager::recordsOf(GameModes mode) const {
    switch (mode) {
        case MODE_CLASSICAL:
            return &classicalRecords;
        case MODE_PUZZLE:
            return &puzzleRecords;
        default:
            return nullptr;
    }
}

AchivementManager::RecordMap* AchivementManager::recordsOf(GameModes mode) {
    // Reuses the choice made by the const overload. The cast takes away only the const added on
    // this line, as the object itself is not const here.
    return const_cast<RecordMap*>(static_cast<const AchivementManager*>(this)->recordsOf(mode));
}

int32_t AchivementManager::getStar(GameModes mode, int32_t id) const {
    const RecordMap* map = recordsOf(mode);
    return map != nullptr ? getStar(*map, id) : 0;
}

uint32_t AchivementManager::getScore(GameModes mode, int32_t id) const {
    const RecordMap* map = recordsOf(mode);
    return map != nullptr ? getScore(*map, id) : 0;
}

int32_t AchivementManager::getSeasonStar(GameModes mode, int season) const {
    const RecordMap* map = recordsOf(mode);
    return map != nullptr ? getSeasonStar(*map, season) : 0;
}

int32_t AchivementManager::getAllStar(GameModes mode) const {
    const RecordMap* map = recordsOf(mode);
    return map != nullptr ? getAllStar(*map) : 0;
}

uint32_t AchivementManager::getAllScore(GameModes mode) const {
    const RecordMap* map = recordsOf(mode);
    return map != nullptr ? getAllScore(*map) : 0;
}

void AchivementManager::save(GameModes mode, int32_t id, Record* record) {
    RecordMap* map = recordsOf(mode);
    if (map != nullptr) {
        save(mode, *map, id, record);
    }
}

int32_t AchivementManager::getStar(const RecordMap& map, int32_t id) {
    // Looks the id up without inserting it, so asking about an uncleared level adds no entry that
    // toText would write out.
    auto it = map.find(id);
    return it != map.end() ? it->second->getStars() : 0;
}

uint32_t AchivementManager::getScore(const RecordMap& map, int32_t id) {
    auto it = map.find(id);
    return it != map.end() ? it->second->getScore() : 0;
}

int32_t AchivementManager::getSeasonStar(const RecordMap& map, int season) {
    const int base = Season::getBaseNumber(season);
    int64_t stars = 0;
    // Level ids count on across seasons: a season with base number 20 covers 21 up to 20 +
    // LEVELS_PER_SEASON. Levels without a record add 0.
    for (int id = base + 1; id <= base + Season::LEVELS_PER_SEASON; ++id) {
        stars += getStar(map, id);
    }
    return clampStars(stars);
}

int32_t AchivementManager::getAllStar(const RecordMap& map) {
    int64_t stars = 0;
    // Counts whatever is in the map, including ids that belong to no season.
    for (const auto& [id, record] : map) {
        stars += record->getStars();
    }
    return clampStars(stars);
}

uint32_t AchivementManager::getAllScore(const RecordMap& map) {
    uint32_t score = 0;
    for (const auto& [id, record] : map) {
        score += record->getScore();
    }
    return score;
}

void AchivementManager::save(GameModes mode, RecordMap& map, int32_t id, Record* record) {
    // This overload can be called with a map of the caller's choice, so the mode is checked again;
    // without it a mode that has no records would still change the map.
    if (record == nullptr || recordsOf(mode) == nullptr) {
        return;
    }
    auto it = map.find(id);
    if (it == map.end()) {
        // The map shares the caller's record object instead of copying it. An id already present
        // keeps its own object and takes the new result through update, and the text is rewritten
        // only if update answers true.
        map[id] = record;
        saveToFile(mode, map);
    } else if (it->second->update(record)) {
        saveToFile(mode, map);
    }
}

std::string AchivementManager::toText(const RecordMap& map) {
    Json::Value root(Json::arrayValue);
    for (const auto& [id, record] : map) {
        Json::Value element(Json::objectValue);
        element["id"] = id;
        element["stars"] = record->getStars();
        element["score"] = record->getScore();
        root.append(element);
    }
    return JsonText::write(root);
}

void AchivementManager::saveToFile(GameModes mode, const RecordMap& map) {
    if (mode == MODE_CLASSICAL) {
        GameConfig::setClassicalAchivement(toText(map));
    } else if (mode == MODE_PUZZLE) {
        GameConfig::setPuzzleAchivement(toText(map));
    }
}
