#pragma once

#include <string>

#include "engine/core/KeyCode.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"

namespace reef {
class Event;
class Label;
class Scene;
class Touch;
}  // namespace reef

// The records screen: ten rows of the player's totals on the statistics panel.
class AchivementScene : public reef::Layer {
public:
    static constexpr int ROW_COUNT = 10;
    // The row placed first; the others are stacked above and below it.
    static constexpr int ANCHOR_ROW = 5;
    static constexpr int PANEL_TAG = 101;
    static constexpr int LABEL_Z = 5;
    static constexpr int SLIDING_Z = 5;
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr int SECONDS_PER_MINUTE = 60;

    static reef::Scene* scene();
    static AchivementScene* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void initLeftLabel();
    void initRightLabel();
    reef::Label* createWordLabel(const std::string& text);
    void menuBackCallback(reef::Ref* item);
    void leaveScene();
    void leaveSceneCallback();

    // The ten value texts, top row first, as the screen shows them.
    static std::string valueText(int row);

    reef::Node* getContentLayer() const { return contentLayer.get(); }
    reef::Node* getControlsLayer() const { return controlsLayer.get(); }
    bool isLeaving() const { return leaving; }

private:
    AchivementScene() = default;
    // Places the ten labels of one column against the panel, row 6 first.
    void placeColumn(reef::Label* const (&labels)[ROW_COUNT], bool left);
    bool onTouchBegan(reef::Touch* touch, reef::Event* event);
    void onKeyReleased(reef::KeyCode key, reef::Event* event);

    reef::RefPtr<reef::Layer> contentLayer;
    reef::RefPtr<reef::Layer> controlsLayer;
    bool leaving = false;
};
