#pragma once

#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "game/board/GameEnums.h"

namespace reef {
class Event;
class Scene;
class Sprite;
class Touch;
}  // namespace reef

// What the season select and the level select share: pages swiped sideways under a row of
// dots, a tap on a picture of the shown page, a back item and the back key, and the enter and
// leave slides of the content (from the right) and the controls (from the left). The keyboard
// and the pad reach the pictures through focus-only items laid over them; the focus moving to
// a picture on another page turns to that page.
class PagedSelectLayer : public reef::Layer {
public:
    static constexpr int SLIDING_Z = 5;
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr float ALIGN_SECONDS = 0.2f;
    static constexpr float SHAKE_REACH = 10.0f;
    static constexpr float SHAKE_STEP_SECONDS = 0.08f;

    virtual void menuBackCallback(reef::Ref* item) = 0;
    void leaveScene();
    void leaveSceneCallback();
    void cleanup() override;

    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }
    GameModes getBrowsedMode() const { return browsedMode; }
    bool isLeaving() const { return leaving; }
    reef::Node* getPagesLayer() const { return pagesLayer.get(); }
    reef::Node* getContentLayer() const { return contentLayer.get(); }
    reef::Node* getControlsLayer() const { return controlsLayer.get(); }
    reef::Sprite* getCurrentDot() const { return currentDot.get(); }

protected:
    PagedSelectLayer() = default;

    // The three backgrounds at the centre, the two sliding layers off screen, the back item.
    void buildFrame();
    // The moving layer of the pages, a child of the content layer.
    void addPagesLayer();
    // The dots of pageCount pages, the white one on the first.
    void addDots(int pages, float pageWidth);
    void slideIn();
    void listenToInput();
    // The focus items over the pictures that open something (children of the pages layer).
    void addFocusItems(const std::vector<reef::RefPtr<reef::Sprite>>& pictures);
    void goTo(reef::Scene* scene);

    // A tap at a point in the pages' own space; true when it opened something.
    virtual bool openAt(const reef::Vec2& point) = 0;
    // Where the content slides when the screen is left.
    virtual reef::Vec2 contentLeavePosition() const = 0;
    // A locked picture on the pages: a tap on `target` shakes `shaken` and knocks.
    void addLocked(reef::Node* target, reef::Node* shaken);
    // The refusal of a locked picture under a point in the pages' space; false when none is.
    bool refuseAt(const reef::Vec2& point);

    reef::RefPtr<reef::Layer> contentLayer;
    reef::RefPtr<reef::Layer> controlsLayer;
    reef::RefPtr<reef::Layer> pagesLayer;
    reef::RefPtr<reef::Layer> dotsLayer;
    reef::RefPtr<reef::Sprite> currentDot;
    reef::Vec2 touchStart;
    int currentPage = 0;
    int pageCount = 0;
    float pageWidth = 0.0f;
    GameModes browsedMode = MODE_CLASSICAL;
    reef::RefPtr<reef::Scene> nextScene;
    // Once the screen leaves, touches and the back key no longer start anything.
    bool leaving = false;

    struct Locked {
        reef::RefPtr<reef::Node> target;
        reef::RefPtr<reef::Node> shaken;
        reef::Vec2 home;
    };
    std::vector<Locked> lockedPictures;

private:
    bool onTouchBegan(reef::Touch* touch, reef::Event* event);
    void onTouchMoved(reef::Touch* touch, reef::Event* event);
    void onTouchEnded(reef::Touch* touch, reef::Event* event);
    void onKeyReleased(reef::KeyCode key, reef::Event* event);
    void alignPage();
    void pictureFocused(reef::Ref* item);
    void pictureChosen(reef::Ref* item);
};
