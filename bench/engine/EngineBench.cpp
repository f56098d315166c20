// The engine's per-frame work on its own: many running actions and timers in one logic step,
// particle systems advancing, and the draw batches of a busy game screen being built.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/base/BenchWorld.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Label.h"
#include "engine/core/MoveBy.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Renderer.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateBy.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "game/board/Bubble.h"
#include "game/present/AssetsHelper.h"
#include "game/present/SpriteFactory.h"

namespace {

constexpr float STEP = 1.0f / 60.0f;

// The arg'th number of sprites each runs a forever swaying sequence, and each node has a timer.
void BM_ActionsAndTimersStep(benchmark::State& state) {
    BenchWorld world;
    reef::Director& director = reef::Director::getInstance();
    reef::Scene* scene = reef::Scene::create();
    director.runWithScene(scene);
    director.stepFrame();
    int fired = 0;
    for (int i = 0; i < state.range(0); ++i) {
        reef::Sprite* sprite = reef::Sprite::createWithSpriteFrameName("a.png");
        scene->addChild(sprite);
        reef::MoveBy* there = reef::MoveBy::create(0.5f + 0.01f * (i % 7), reef::Vec2(20, 5));
        sprite->runAction(reef::RepeatForever::create(
            reef::Spawn::create(reef::Sequence::create(there, there->reverse(), nullptr),
                                reef::RotateBy::create(1.0f, 90.0f), nullptr)));
        sprite->schedule([&fired](float) { ++fired; }, 0.1f, "tick");
    }
    for (auto _ : state) {
        director.stepFrame();
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ActionsAndTimersStep)->Arg(100)->Arg(1000);

// The particle systems of a shot and an explosion, advanced one step at a time.
void BM_ParticleUpdate(benchmark::State& state) {
    BenchWorld world;
    reef::Director& director = reef::Director::getInstance();
    reef::Scene* scene = reef::Scene::create();
    director.runWithScene(scene);
    director.stepFrame();
    const std::string file =
        state.range(0) == 0 ? "effects/track.plist" : "effects/exploding_ring.plist";
    reef::ParticleSystem* system = reef::ParticleSystem::create(file);
    system->setDuration(-1.0f);
    scene->addChild(system);
    system->setPosition(320, 500);
    for (int i = 0; i < 120; ++i) {
        system->update(STEP);
    }
    for (auto _ : state) {
        system->update(STEP);
    }
    state.counters["particles"] = static_cast<double>(system->getParticleCount());
    state.SetLabel(file);
}
BENCHMARK(BM_ParticleUpdate)->Arg(0)->Arg(1);

// A busy game screen's nodes: a full bubble batch, score labels, particles, loose sprites.
void BM_BuildDrawBatches(benchmark::State& state) {
    BenchWorld world;
    reef::Director& director = reef::Director::getInstance();
    reef::Scene* scene = reef::Scene::create();
    director.runWithScene(scene);
    director.stepFrame();
    reef::RefPtr<BubbleGrid> board(BenchWorld::fullBoard(8));
    reef::SpriteBatchNode* batch = AssetsHelper::getSBN();
    scene->addChild(batch, 5);
    for (const reef::RefPtr<Bubble>& bubble : board->getAllBubbles()) {
        bubble->attachToNode(batch, 1);
    }
    for (int i = 0; i < 10; ++i) {
        reef::Label* score = reef::Label::createWithBMFont(AssetsHelper::getFontDefault(),
                                                           std::to_string(10 * i + 10));
        score->setPosition(60.0f * i + 20.0f, 600.0f);
        scene->addChild(score, 6);
    }
    reef::ParticleSystem* ring = reef::ParticleSystem::create("effects/exploding_ring.plist");
    ring->setPosition(320, 600);
    scene->addChild(ring, 10);
    reef::ParticleSystem* track = reef::ParticleSystem::create("effects/track.plist");
    track->setPosition(300, 300);
    scene->addChild(track, 4);
    for (int i = 0; i < 20; ++i) {
        director.stepFrame();
    }
    size_t vertices = 0;
    size_t batches = 0;
    for (auto _ : state) {
        reef::DrawList list;
        reef::Renderer renderer(list);
        renderer.visit(scene);
        batches = list.batches.size();
        vertices = 0;
        for (const reef::DrawBatch& b : list.batches) {
            vertices += b.vertices.size();
        }
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["batches"] = static_cast<double>(batches);
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BuildDrawBatches)->Unit(benchmark::kMicrosecond);

// What one particle burst costs to make: from its definition file (read and parsed each time)
// and from a definition already read. Every removed bubble sets one off.
void BM_ParticleBurstCreate(benchmark::State& state) {
    BenchWorld world;
    const std::string file = "effects/bubble_fix_exploding.plist";
    reef::RefPtr<reef::ParticleSystem> first(reef::ParticleSystem::create(file));
    const reef::ParticleDefinition definition = first->getDefinition();
    for (auto _ : state) {
        reef::RefPtr<reef::ParticleSystem> burst(
            state.range(0) == 0 ? reef::ParticleSystem::create(file)
                                : reef::ParticleSystem::createWithDefinition(definition));
        benchmark::DoNotOptimize(burst.get());
    }
    state.SetLabel(state.range(0) == 0 ? "from file" : "from definition");
}
BENCHMARK(BM_ParticleBurstCreate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
