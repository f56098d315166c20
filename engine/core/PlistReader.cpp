/*
 * Converts property list XML into a tree of Values. parse loads the text with pugixml, finds the
 * first element under the plist root and passes it to readNode, which picks a reader by element
 * name. Dictionaries and arrays call readNode again for their children with a depth one greater,
 * which bounds the recursion. Unknown elements and those nested too deeply become null Values, and
 * the rest of the tree is still read.
 */
#include "engine/core/PlistReader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

namespace reef {

namespace {

// Deeper nesting than any sheet or particle file has is taken as a hostile file.
constexpr int MAX_DEPTH = 64;

// Declared early because the container readers and readNode call each other.
Value readNode(const pugi::xml_node& node, int depth);

Value readInteger(const char* text) {
    // strtoll reports overflow only by setting errno, so an old error has to be cleared first.
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(text, &end, 10);
    if (end == text || errno != 0) {
        // Text without leading digits reads as 0.0, and a number too big for 64 bits as an
        // approximate double.
        return Value(std::strtod(text, nullptr));
    }
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        // 3000000000 does not fit an int, so it is kept as a double instead of wrapping.
        return Value(static_cast<double>(number));
    }
    return Value(static_cast<int>(number));
}

Value readDictionary(const pugi::xml_node& node, int depth) {
    ValueMap map;
    std::string key;
    bool haveKey = false;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "key") == 0) {
            key = child.text().get();
            haveKey = true;
        } else if (haveKey) {
            map[key] = readNode(child, depth + 1);
            // Each key serves one value: a value without its own key is skipped, the later of two
            // keys in a row wins, and a repeated key replaces the earlier entry.
            haveKey = false;
        }
    }
    return Value(std::move(map));
}

Value readArray(const pugi::xml_node& node, int depth) {
    ValueVector vector;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            // An unknown element still adds a null Value, so later items keep their index.
            vector.push_back(readNode(child, depth + 1));
        }
    }
    return Value(std::move(vector));
}

Value readNode(const pugi::xml_node& node, int depth) {
    if (depth > MAX_DEPTH) {
        return Value();
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        return readDictionary(node, depth);
    }
    if (std::strcmp(name, "array") == 0) {
        return readArray(node, depth);
    }
    if (std::strcmp(name, "integer") == 0) {
        return readInteger(node.text().get());
    }
    if (std::strcmp(name, "real") == 0) {
        return Value(std::strtod(node.text().get(), nullptr));
    }
    if (std::strcmp(name, "true") == 0) {
        return Value(true);
    }
    if (std::strcmp(name, "false") == 0) {
        return Value(false);
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
        // Dates and data stay as the text found in the file, without decoding.
        return Value(std::string(node.text().get()));
    }
    return Value();
}

}  // namespace

Value PlistReader::parse(const char* data, std::size_t size) {
    if (data == nullptr || size == 0) {
        return Value();
    }
    pugi::xml_document document;
    // Keeping whitespace-only text lets a string of one space survive; the readers skip the extra
    // text nodes this leaves between elements.
    if (!document.load_buffer(data, size, pugi::parse_default | pugi::parse_ws_pcdata)) {
        return Value();
    }
    pugi::xml_node root = document.child("plist");
    if (!root) {
        // A file without the plist wrapper is read from its own top element.
        root = document;
    }
    for (const pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_element) {
            return readNode(child, 0);
        }
    }
    return Value();
}

ValueMap PlistReader::parseDictionary(const char* data, std::size_t size) {
    Value value = parse(data, size);
    if (value.getType() != Value::Type::MAP) {
        return {};
    }
    return std::move(value.asValueMap());
}

}  // namespace reef
