#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace reef {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

/// A property-list value: null, bool, int, double, string, vector or map.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, DOUBLE, STRING, VECTOR, MAP };

    Value();
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(const ValueVector& v);
    explicit Value(const ValueMap& v);
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Type getType() const;
    bool isNull() const { return getType() == Type::NONE; }

    /// Conversions give the type's zero value ("" / empty) when the value has another type
    /// that does not convert.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& o) const;

    static const Value Null;

private:
    std::variant<std::monostate, bool, int, double, std::string, std::vector<Value>,
                 std::map<std::string, Value>>
        data;
};

}  // namespace reef
