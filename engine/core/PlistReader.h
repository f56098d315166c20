#pragma once

#include <cstddef>

#include "engine/core/Value.h"

namespace reef {

// Reads XML property lists (dict/key, array, string, integer, real, true, false) into
// Values. Text that does not parse reads as nothing: an empty map or vector.
class PlistReader {
public:
    static Value parse(const char* data, std::size_t size);
    static ValueMap parseDictionary(const char* data, std::size_t size);
    static ValueVector parseArray(const char* data, std::size_t size);
};

}  // namespace reef
