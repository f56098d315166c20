#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/MenuItem.h"
#include "game/board/Layout.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/ClassicalScene.h"
#include "game/modes/GameScene.h"
#include "game/modes/PuzzleScene.h"
#include "game/screens/LevelScene.h"
#include "game/screens/MenuScene.h"
#include "game/screens/WorldSelectScene.h"
#include "tests/storm/HeadlessGame.h"
#include "tests/storm/StormPlayer.h"
#include "tests/storm/StormWatch.h"

// A patient player for long runs: from the menu it opens the mode it was asked for, on the
// select screens and the overlays it taps items, and in a game it aims and fires, with now and
// then a tap on the pause button or a back key. It counts the frames spent in each mode.
class SoakPlayer {
public:
    SoakPlayer(HeadlessGame& game, uint32_t seed)
        : game(game), hand(game, seed, StormMix{.itemTaps = 1, .maxRestFrames = 30}) {}

    void setMode(GameModes wanted) { mode = wanted; }

    // One gesture and a rest.
    void act() {
        reef::Scene* scene = game.scene();
        GameScene* playing = StormWatch::gameScene(scene);
        reef::Node* screen = scene != nullptr && !scene->getChildren().empty()
                                 ? scene->getChildren().front()
                                 : nullptr;
        auto* menu = dynamic_cast<MenuScene*>(screen);
        auto* seasons = dynamic_cast<WorldSelectScene*>(screen);
        auto* levels = dynamic_cast<LevelScene*>(screen);
        if (menu != nullptr && menu->getMainMenu() != nullptr && !menu->isExitShown()) {
            openMode(menu);
        } else if (seasons != nullptr && !chance(WANDER_CHANCE)) {
            tapOneOf(seasons->getSeasonPictures(), 1);
        } else if (levels != nullptr && !chance(WANDER_CHANCE)) {
            tapOneOf(levels->getLevelBlocks(), FIRST_LEVELS_TRIED);
        } else if (playing != nullptr && playing->getState() == GameScene::STATE_PLAYING &&
                   !chance(PAUSE_CHANCE)) {
            fire(playing);
        } else if (chance(BACK_CHANCE)) {
            hand.back();
        } else {
            hand.tapAnItem();
        }
        game.frames(std::uniform_int_distribution<int>(MIN_REST, MAX_REST)(hand.generator()));
    }

    // Frames of game time in each mode so far (classical, puzzle, arcade).
    long modeFrames[3] = {0, 0, 0};
    long shots = 0;

    // Counts the frame just run towards its mode (the game calls it after every frame).
    void countFrame() {
        GameScene* playing = StormWatch::gameScene(game.scene());
        if (dynamic_cast<ClassicalScene*>(playing) != nullptr) {
            ++modeFrames[MODE_CLASSICAL];
        } else if (dynamic_cast<PuzzleScene*>(playing) != nullptr) {
            ++modeFrames[MODE_PUZZLE];
        } else if (dynamic_cast<ArcadeScene*>(playing) != nullptr) {
            ++modeFrames[MODE_ARCADE];
        }
    }

private:
    static constexpr double PAUSE_CHANCE = 0.02;
    static constexpr double BACK_CHANCE = 0.03;
    // On the select screens the player mostly picks the first season and an early level.
    static constexpr double WANDER_CHANCE = 0.15;
    static constexpr size_t FIRST_LEVELS_TRIED = 5;
    static constexpr int MIN_REST = 10;
    static constexpr int MAX_REST = 40;
    // Shots go somewhere between just above the dead line and the top of the screen.
    static constexpr float AIM_MARGIN = 40.0f;

    bool chance(double p) { return std::bernoulli_distribution(p)(hand.generator()); }

    void openMode(MenuScene* menu) {
        const int tag = mode == MODE_CLASSICAL ? MenuScene::TAG_CLASSICAL
                        : mode == MODE_PUZZLE  ? MenuScene::TAG_PUZZLE
                                               : MenuScene::TAG_ARCADE;
        reef::Node* item = menu->getMainMenu()->getChildByTag(tag);
        if (item == nullptr) {
            hand.tapAnItem();
            return;
        }
        hand.tap(item->convertToWorldSpaceAR(reef::Vec2()));
    }

    void tapOneOf(const std::vector<reef::RefPtr<reef::Sprite>>& pictures, size_t first) {
        const size_t count = std::min(first, pictures.size());
        if (count == 0) {
            hand.tapAnItem();
            return;
        }
        const size_t pick = std::uniform_int_distribution<size_t>(0, count - 1)(hand.generator());
        hand.tap(pictures[pick]->convertToWorldSpaceAR(reef::Vec2()));
    }

    void fire(GameScene* playing) {
        GameLayer* layer = playing->getGameLayer();
        if (layer == nullptr) {
            hand.tapAnItem();
            return;
        }
        const reef::Vec2 gun = layer->gunPosition();
        const float lowest = static_cast<float>(Layout::MIN_SHOOTER_LINE_Y) + AIM_MARGIN;
        const reef::Vec2 target(
            std::uniform_real_distribution<float>(
                static_cast<float>(Layout::BOUND_X_MIN),
                static_cast<float>(Layout::BOUND_X_MAX))(hand.generator()),
            std::uniform_real_distribution<float>(
                lowest, static_cast<float>(Layout::HEIGHT) - AIM_MARGIN)(hand.generator()));
        hand.drag(reef::Vec2(gun.x, lowest), target);
        ++shots;
    }

    HeadlessGame& game;
    StormPlayer hand;
    GameModes mode = MODE_CLASSICAL;
};
