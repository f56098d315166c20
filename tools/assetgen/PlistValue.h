#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// One node of a property list as the engine reads it: a dictionary keeps the order in which
// its keys were added, so the written files are the same bytes on every run.
class PlistValue {
public:
    enum class Kind { DICT, ARRAY, STRING, INTEGER, REAL, BOOL };

    static PlistValue dict();
    static PlistValue array();
    static PlistValue string(std::string text);
    static PlistValue integer(long long number);
    static PlistValue real(double number);
    static PlistValue boolean(bool flag);

    PlistValue& set(const std::string& key, PlistValue value);
    PlistValue& push(PlistValue value);

    Kind kind() const { return kind_; }
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return entries_; }
    const std::vector<PlistValue>& items() const { return items_; }
    const std::string& text() const { return text_; }
    long long integerValue() const { return integer_; }
    double realValue() const { return real_; }
    bool boolValue() const { return flag_; }

private:
    explicit PlistValue(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::vector<std::pair<std::string, PlistValue>> entries_;
    std::vector<PlistValue> items_;
    std::string text_;
    long long integer_ = 0;
    double real_ = 0.0;
    bool flag_ = false;
};

}  // namespace assetgen
