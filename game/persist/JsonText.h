#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

// The stored JSON texts of the player's progress: compact one-line writing and reading that
// never throws, whatever a damaged text holds.
class JsonText {
public:
    // False for empty text, text that does not parse, or nesting too deep to trust.
    static bool parse(const std::string& text, Json::Value& root);
    // One line without white space, members in ascending order of name, a line feed at the end.
    static std::string write(const Json::Value& root);

    // A member of an object as a number of the asked type; 0 when the value is not an object,
    // the member is missing, is not a number, or does not fit.
    static int32_t getInt(const Json::Value& object, const char* key);
    static uint32_t getUInt(const Json::Value& object, const char* key);
    static bool has(const Json::Value& object, const char* key);
    // A member that is an array, or an empty array.
    static const Json::Value& getArray(const Json::Value& object, const char* key);
    static const Json::Value& getObject(const Json::Value& object, const char* key);

    static constexpr int STACK_LIMIT = 64;
};
