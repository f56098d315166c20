/*
 * Builds a tree of JSON values from a finished level and prints it as text. toText() calls
 * toJson(), which picks the keys by mode and leaves the nested lists to the small helpers; nothing
 * here changes the design.
 */
#include "tools/levelgen/LevelWriter.h"

#include <json/writer.h>

#include <memory>
#include <sstream>

Json::Value LevelWriter::intArray(const std::vector<int>& values) {
    // Starting from an array value makes an empty list come out as [], where a default Json::Value
    // would be null.
    Json::Value array(Json::arrayValue);
    for (int value : values) {
        array.append(value);
    }
    return array;
}

Json::Value LevelWriter::animals(const LevelDesign& design) {
    Json::Value array(Json::arrayValue);
    for (const Creature& creature : design.creatures) {
        Json::Value animal(Json::objectValue);
        animal["type"] = creature.type;
        animal["x"] = creature.x;
        animal["y"] = creature.y;
        animal["speed"] = creature.speed;
        array.append(animal);
    }
    return array;
}

Json::Value LevelWriter::props(const LevelDesign& design) {
    Json::Value array(Json::arrayValue);
    for (const SkillRange& range : design.params.skills) {
        Json::Value prop(Json::objectValue);
        prop["percent"] = range.percent;
        prop["type"] = range.skill;
        array.append(prop);
    }
    return array;
}

Json::Value LevelWriter::toJson(const LevelDesign& design) {
    const LevelParams& p = design.params;
    Json::Value root(Json::objectValue);
    root["down_count"] = p.downCount;
    root["animals"] = animals(design);
    root["bubbles"] = intArray(design.board.bubbleArray());
    if (p.mode == LevelMode::CLASSICAL) {
        root["move_speed"] = p.moveSpeed;
    }
    if (p.mode != LevelMode::PUZZLE) {
        root["props"] = props(design);
    }
    if (p.mode == LevelMode::ARCADE) {
        root["level_score"] = p.levelScore;
    } else {
        // Both modes other than arcade get this key, even when the level has no stars.
        root["stars"] = intArray(design.stars);
    }
    return root;
}

std::string LevelWriter::toText(const LevelDesign& design) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    // With the decimal type the precision counts digits after the point, so a speed of 12.346 is
    // written as 12.35.
    builder["precision"] = 2;
    builder["precisionType"] = "decimal";
    // newStreamWriter() hands over ownership of the writer, so the unique_ptr has to delete it.
    const std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
    std::ostringstream text;
    writer->write(toJson(design), &text);
    text << '\n';
    return text.str();
}
