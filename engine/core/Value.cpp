/*
 * Holds one value of varying type in a std::variant and converts it on request. The getters switch
 * on getType, which is the index of the variant's active alternative, and text goes through
 * parseNumber and, for integers, toInt. Scalar conversions never fail: what cannot be converted
 * gives zero, false or an empty string. The container getters differ by constness, since the
 * non-const ones may replace the stored value.
 */
#include "engine/core/Value.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace reef {

namespace {

// Takes the number at the start of the text and ignores the rest: "12px" gives 12. Text without a
// leading number, or with one out of range such as "1e999", gives 0.
double parseNumber(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || errno != 0) {
        return 0.0;
    }
    return number;
}

// Clamps instead of overflowing, and drops the fraction towards zero: 3e9 gives 2147483647 and
// -3.9 gives -3. Infinity and NaN give 0, not a limit.
int toInt(double number) {
    if (!std::isfinite(number)) {
        return 0;
    }
    if (number <= std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    if (number >= std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(number);
}

}  // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(bool v) : data(v) {}
Value::Value(int v) : data(v) {}
// A float is stored as a double, so there is one floating type to handle. The value keeps float
// precision, so Value(0.1f) does not equal Value(0.1).
Value::Value(float v) : data(static_cast<double>(v)) {}
Value::Value(double v) : data(v) {}
// This overload also keeps a string literal from converting to bool. A null pointer is stored as
// an empty string.
Value::Value(const char* v) : data(std::string(v != nullptr ? v : "")) {}
Value::Value(const std::string& v) : data(v) {}
Value::Value(const ValueVector& v) : data(v) {}
Value::Value(const ValueMap& v) : data(v) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value::Type Value::getType() const {
    // Relies on Type listing its names in the same order as the variant's alternatives; change
    // both together.
    return static_cast<Type>(data.index());
}

bool Value::operator==(const Value& o) const {
    // Type and content must both match, with no conversion: Value(1) and Value(1.0) are unequal.
    return data == o.data;
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data);
        case Type::INTEGER:
            return std::get<int>(data) != 0;
        case Type::DOUBLE:
            return std::get<double>(data) != 0.0;
        case Type::STRING: {
            const std::string& text = std::get<std::string>(data);
            // Only these two lower-case words are true. Other text counts by its number, so "0.5"
            // is true while "false" and "True" are not.
            return text == "true" || text == "yes" || parseNumber(text) != 0.0;
        }
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data) ? 1 : 0;
        case Type::INTEGER:
            return std::get<int>(data);
        case Type::DOUBLE:
            return toInt(std::get<double>(data));
        case Type::STRING:
            return toInt(parseNumber(std::get<std::string>(data)));
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data) ? 1.0 : 0.0;
        case Type::INTEGER:
            return std::get<int>(data);
        case Type::DOUBLE:
            return std::get<double>(data);
        case Type::STRING:
            return parseNumber(std::get<std::string>(data));
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data) ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(std::get<int>(data));
        case Type::DOUBLE: {
            // The shortest text that reads back as the same number.
            char buffer[40];
#ifdef __EMSCRIPTEN__
            // The web build's C++ library has no floating-point to_chars: the fewest
            // significant digits that read back the same.
            const double value = std::get<double>(data);
            // For 0.25 one digit does not read back the same, so the loop stops at "0.25" with
            // two. NaN equals nothing, so it runs to the end and keeps the last text.
            for (int digits = 1; digits <= std::numeric_limits<double>::max_digits10; ++digits) {
                std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
                if (std::strtod(buffer, nullptr) == value) break;
            }
            return buffer;
#else
            auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(data));
            // to_chars writes no terminating zero, so the end pointer sets the length.
            return std::string(buffer, result.ptr);
#endif
        }
        case Type::STRING:
            return std::get<std::string>(data);
        default:
            return "";
    }
}

const ValueVector& Value::asValueVector() const {
    // One shared empty list lets the function return a reference even when there is no vector to
    // refer to.
    static const ValueVector empty;
    const auto* vector = std::get_if<ValueVector>(&data);
    return vector != nullptr ? *vector : empty;
}

// Chosen for any non-const Value, even when the caller only means to read: a stored string or
// number is then replaced by an empty vector. This also lets a null value be filled directly.
ValueVector& Value::asValueVector() {
    if (getType() != Type::VECTOR) {
        data = ValueVector{};
    }
    return std::get<ValueVector>(data);
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    const auto* map = std::get_if<ValueMap>(&data);
    return map != nullptr ? *map : empty;
}

// Replaces a value of another type with an empty map, as the vector version does.
ValueMap& Value::asValueMap() {
    if (getType() != Type::MAP) {
        data = ValueMap{};
    }
    return std::get<ValueMap>(data);
}

}  // namespace reef
