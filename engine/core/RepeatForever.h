#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace reef {

// Runs an action again and again until stopped; never done. Time left over at the end of a
// run goes into the next run, so cycles do not drift.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* node) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    ActionInterval* getInnerAction() const { return inner.get(); }

private:
    RefPtr<ActionInterval> inner;
};

}  // namespace reef
