#pragma once

#include <cstddef>

#include "engine/core/Value.h"

namespace reef {

// Reads XML property lists (dict/key, array, string, integer, real, true, false) into
// Values. Text that does not parse reads as a null Value, or as an empty map when a
// dictionary is asked for.
class PlistReader {
public:
    static Value parse(const char* data, std::size_t size);
    static ValueMap parseDictionary(const char* data, std::size_t size);
};

}  // namespace reef
