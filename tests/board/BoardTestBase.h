#pragma once

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "tests/board/BoardText.h"

// Every board test runs at the design metrics and checks that nothing it made outlives it.
class BoardTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        reef::Director::getInstance().reset();
        reef::AutoreleasePool::getInstance().drain();
        liveAtStart = reef::Ref::getLiveCount();
        BoardText::useDesignMetrics();
    }

    void TearDown() override {
        reef::Director::getInstance().reset();
        reef::AutoreleasePool::getInstance().drain();
        EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart) << "objects leaked by the test";
    }

    static void drain() { reef::AutoreleasePool::getInstance().drain(); }

private:
    long liveAtStart = 0;
};
