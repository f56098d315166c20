#pragma once

#include "engine/core/Label.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

// The engine's own demo, shown by reef-demo: a few sprites turning with their parent, a label,
// a menu item, a particle effect and a line, all from the generated assets. It shows that a
// backend draws what the engine means; it is not part of the game.
class DemoScene : public reef::Scene {
public:
    static constexpr const char* PRESSED_TEXT = "Pressed";
    static constexpr float ITEM_X = 320.0f;
    static constexpr float ITEM_Y = 420.0f;

    static DemoScene* create();
    bool init() override;

    const reef::Label* getTitle() const { return title.get(); }

private:
    void addBubbles();
    void addTitle();
    void addMenu();
    void addEffectAndLine();
    void onItemPressed(reef::Ref* sender);

    reef::RefPtr<reef::Label> title;
};
