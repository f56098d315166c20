/*
 * Turns stored text into a JSON tree and back, and reads members out of such a tree without
 * relying on its shape. The getters look a key up through member(), which gives a shared null
 * value for anything absent, and check the type before converting, so a wrong type ends as 0 or an
 * empty container and not as an exception.
 */
#include "game/persist/JsonText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

namespace {

// The result refers into object or to the static none, so it must not be used after object is
// gone.
const Json::Value& member(const Json::Value& object, const char* key) {
    static const Json::Value none;
    // JsonCpp's find raises an error on a value that is neither null nor an object, such as a
    // number or an array.
    if (!object.isObject()) {
        return none;
    }
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found != nullptr ? *found : none;
}

}  // namespace

bool JsonText::parse(const std::string& text, Json::Value& root) {
    if (text.empty()) {
        return false;
    }
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = STACK_LIMIT;
    // A repeated key does not fail the parse; the later value replaces the earlier one.
    builder["rejectDupKeys"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // The reader throws when a text nests deeper than the stack limit.
    try {
        return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception&) {
        // The throw can leave root partly filled, so it is reset to null.
        root = Json::Value();
        return false;
    }
}

std::string JsonText::write(const Json::Value& root) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["commentStyle"] = "None";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, root) + "\n";
}

int32_t JsonText::getInt(const Json::Value& object, const char* key) {
    const Json::Value& value = member(object, key);
    // A stored 3.0 reads as 3, while 3.5 or 3000000000 reads as 0.
    return value.isInt() ? value.asInt() : 0;
}

uint32_t JsonText::getUInt(const Json::Value& object, const char* key) {
    const Json::Value& value = member(object, key);
    return value.isUInt() ? value.asUInt() : 0;
}

bool JsonText::has(const Json::Value& object, const char* key) {
    // A member stored as an explicit null counts as absent.
    return !member(object, key).isNull();
}

const Json::Value& JsonText::getArray(const Json::Value& object, const char* key) {
    static const Json::Value empty(Json::arrayValue);
    const Json::Value& value = member(object, key);
    return value.isArray() ? value : empty;
}

const Json::Value& JsonText::getObject(const Json::Value& object, const char* key) {
    static const Json::Value empty(Json::objectValue);
    const Json::Value& value = member(object, key);
    return value.isObject() ? value : empty;
}
