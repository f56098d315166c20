#pragma once

#include <vector>

#include "game/screens/PagedSelectLayer.h"

// The season select of the classical and puzzle modes: a page per season with its picture
// and stars, or its lock and the stars still to collect, and a last page of seasons to come.
class WorldSelectScene : public PagedSelectLayer {
public:
    static constexpr int PAGE_COUNT = 5;
    static constexpr int SEASON_STARS = 300;
    static constexpr int ALL_STARS = 1200;
    static constexpr int COLLECT_GAP = 5;

    static reef::Scene* scene();
    static WorldSelectScene* create();
    ~WorldSelectScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void menuBackCallback(reef::Ref* item) override;
    void goToLevelScene(int season);

    // The pictures of the unlocked seasons, in season order.
    const std::vector<reef::RefPtr<reef::Sprite>>& getSeasonPictures() const {
        return seasonPictures;
    }

protected:
    bool openAt(const reef::Vec2& point) override;
    reef::Vec2 contentLeavePosition() const override;

private:
    WorldSelectScene() = default;
    void addTotalStars();
    void addPage(int index, int maxSeason);
    void addSeasonStars(reef::Sprite* picture, int season);

    std::vector<reef::RefPtr<reef::Sprite>> seasonPictures;
};
