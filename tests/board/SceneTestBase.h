#pragma once

#include "engine/core/Scene.h"
#include "tests/board/BoardTestBase.h"
#include "tests/board/TestFrames.h"

// Board tests that run actions: a running scene and fixed steps of the Director.
class SceneTestBase : public BoardTestBase {
protected:
    void SetUp() override {
        BoardTestBase::SetUp();
        TestFrames::registerAll();
        scene = reef::Scene::create();
        reef::Director::getInstance().runWithScene(scene);
    }

    static void steps(int count) {
        for (int i = 0; i < count; ++i) {
            reef::Director::getInstance().stepFrame();
        }
    }

    reef::Scene* scene = nullptr;
};
