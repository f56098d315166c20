#include <gtest/gtest.h>

#include "tools/assetgen/LibraryCaches.h"

namespace {

// The tests draw with cairo too; its font caches go when the tests are done.
class LibraryCachesEnvironment : public ::testing::Environment {
public:
    void TearDown() override { assetgen::LibraryCaches::release(); }
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new LibraryCachesEnvironment);

}  // namespace
