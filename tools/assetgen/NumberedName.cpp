/*
 * Fills one int into a printf-style name, such as star_002.png from "star_%03d.png" and 2.
 */
#include "tools/assetgen/NumberedName.h"

#include <cstdio>

namespace assetgen {

std::string numbered(const char* format, int n) {
    char name[64];
    // The format must take exactly one int; results beyond 63 characters are cut.
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace assetgen
