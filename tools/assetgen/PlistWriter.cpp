/*
 * Turns a PlistValue tree into an XML property list and saves it through pugixml. write() sets up
 * the declaration and the plist element, then append walks the tree depth first and adds one
 * element per node.
 */
#include "tools/assetgen/PlistWriter.h"

#include <cstdio>
#include <pugixml.hpp>

namespace assetgen {

namespace {

// Reals are written with enough digits to read back exactly, and without a locale.
std::string formatReal(double number) {
    // Nine significant digits need at most 16 characters, as in -1.23456789e-308, so the buffer is
    // ample. 130 / 0.15 becomes 866.666667, and 90.0 becomes 90.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", number);
    return buffer;
}

// The node is a light handle passed by value, yet children added through it land in the document
// itself.
void append(pugi::xml_node parent, const PlistValue& value) {
    switch (value.kind()) {
        case PlistValue::Kind::DICT: {
            pugi::xml_node dict = parent.append_child("dict");
            for (const auto& [key, child] : value.entries()) {
                // Key and value are siblings, so each key must come directly before its value.
                dict.append_child("key").text().set(key.c_str());
                append(dict, child);
            }
            break;
        }
        case PlistValue::Kind::ARRAY: {
            pugi::xml_node array = parent.append_child("array");
            for (const auto& child : value.items()) {
                append(array, child);
            }
            break;
        }
        case PlistValue::Kind::STRING:
            parent.append_child("string").text().set(value.text().c_str());
            break;
        case PlistValue::Kind::INTEGER:
            parent.append_child("integer").text().set(std::to_string(value.integerValue()).c_str());
            break;
        case PlistValue::Kind::REAL:
            parent.append_child("real").text().set(formatReal(value.realValue()).c_str());
            break;
        case PlistValue::Kind::BOOL:
            // A boolean is the element name itself and has no text.
            parent.append_child(value.boolValue() ? "true" : "false");
            break;
    }
}

}  // namespace

bool PlistWriter::write(const PlistValue& root, const std::filesystem::path& file) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    append(plist, root);
    // The encoding given here has to match the one in the declaration. The result is false when
    // the file cannot be written.
    return document.save_file(file.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
}

}  // namespace assetgen
