#pragma once

#include <vector>

#include "game/screens/PagedSelectLayer.h"

// The level select of one season: 100 numbered blocks on four pages of 25, the unlocked ones
// with their stars; a tap on an unlocked block starts its game through the loading screen.
class LevelScene : public PagedSelectLayer {
public:
    static constexpr int PAGE_COUNT = 4;
    static constexpr int SEASON_STARS = 300;
    static constexpr int NUMBER_RISE = 6;
    static constexpr int STAR_Z = 2;

    static reef::Scene* scene();
    static LevelScene* create();
    ~LevelScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void initWithSeasonId(int season);
    void goToGameScene(int position);
    void menuBackCallback(reef::Ref* item) override;

    int getSeasonId() const { return seasonId; }
    // The unlocked blocks, tagged with their position in the season.
    const std::vector<reef::RefPtr<reef::Sprite>>& getLevelBlocks() const { return levelBlocks; }

protected:
    bool openAt(const reef::Vec2& point) override;
    reef::Vec2 contentLeavePosition() const override;

private:
    LevelScene() = default;
    void addSeasonStars();
    void addBlock(reef::Node* batch, int position, reef::Vec2 place, int unlocked);

    std::vector<reef::RefPtr<reef::Sprite>> levelBlocks;
    int seasonId = 0;
};
