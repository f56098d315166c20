/*
 * Builds the tree of typed nodes that PlistWriter turns into XML. A factory fixes the kind of a
 * node and fills the one field that belongs to it; set and push then add children and return the
 * node itself, so calls can be chained.
 */
#include "tools/assetgen/PlistValue.h"

namespace assetgen {

PlistValue PlistValue::dict() {
    return PlistValue(Kind::DICT);
}

PlistValue PlistValue::array() {
    return PlistValue(Kind::ARRAY);
}

PlistValue PlistValue::string(std::string text) {
    PlistValue value(Kind::STRING);
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::integer(long long number) {
    PlistValue value(Kind::INTEGER);
    value.integer_ = number;
    return value;
}

PlistValue PlistValue::real(double number) {
    PlistValue value(Kind::REAL);
    value.real_ = number;
    return value;
}

PlistValue PlistValue::boolean(bool flag) {
    PlistValue value(Kind::BOOL);
    value.flag_ = flag;
    return value;
}

PlistValue& PlistValue::set(const std::string& key, PlistValue value) {
    // An existing key gets the new value but keeps its old place, so keys stay unique and ordered.
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return *this;
        }
    }
    entries_.emplace_back(key, std::move(value));
    return *this;
}

PlistValue& PlistValue::push(PlistValue value) {
    items_.push_back(std::move(value));
    return *this;
}

}  // namespace assetgen
