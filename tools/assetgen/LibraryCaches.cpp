/*
 * Drops Cairo's cached font data, then shuts fontconfig down.
 */
#include "tools/assetgen/LibraryCaches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace assetgen {

void LibraryCaches::release() {
    // Cairo goes first, because its cached fonts can still hold fontconfig objects.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace assetgen
