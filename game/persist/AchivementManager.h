#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "game/board/GameEnums.h"
#include "game/persist/Record.h"

// The best stars and score of every cleared classical and puzzle level. The maps in memory
// are the truth once loaded; each improvement is written through to the store at once. The
// arcade mode has no level records: its queries answer 0 and its saves are ignored.
class AchivementManager : public reef::Ref {
public:
    using RecordMap = std::map<int32_t, reef::RefPtr<Record>>;

    static AchivementManager* sharedAchivementManager();
    static void purgeAchivementManager();

    bool init();
    // Fills map from one stored text; a text that is empty or does not read leaves it empty.
    void initRecord(const std::string& text, RecordMap& map);

    int32_t getStar(GameModes mode, int32_t id) const;
    uint32_t getScore(GameModes mode, int32_t id) const;
    int32_t getSeasonStar(GameModes mode, int season) const;
    int32_t getAllStar(GameModes mode) const;
    uint32_t getAllScore(GameModes mode) const;
    void save(GameModes mode, int32_t id, Record* record);
    void saveToFile(GameModes mode, const RecordMap& map);

    static int32_t getStar(const RecordMap& map, int32_t id);
    static uint32_t getScore(const RecordMap& map, int32_t id);
    static int32_t getSeasonStar(const RecordMap& map, int season);
    static int32_t getAllStar(const RecordMap& map);
    static uint32_t getAllScore(const RecordMap& map);
    void save(GameModes mode, RecordMap& map, int32_t id, Record* record);

    // The persisted form of a map: one JSON array of {"id","score","stars"} in id order.
    static std::string toText(const RecordMap& map);

private:
    AchivementManager() = default;
    const RecordMap* recordsOf(GameModes mode) const;
    RecordMap* recordsOf(GameModes mode);
    void load(const char* key, const std::string& text, RecordMap& map);

    RecordMap puzzleRecords;
    RecordMap classicalRecords;
};
