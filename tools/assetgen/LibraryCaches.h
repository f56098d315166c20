#pragma once

namespace assetgen {

// Cairo and fontconfig keep font caches for the life of the process; releasing them at the
// end lets the leak checker see only real leaks.
class LibraryCaches {
public:
    static void release();
};

}  // namespace assetgen
