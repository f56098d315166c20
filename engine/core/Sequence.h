#pragma once

#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace reef {

// Runs actions one after another. Instant actions run exactly once, on the step in which
// the time before them has passed; a callback that stops or removes the target ends the
// sequence there.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr): the actions up to the first null.
    template <typename... Actions>
    static Sequence* create(Actions... actions) {
        return createWithActions(std::vector<ActionInterval*>{actions...});
    }
    static Sequence* createWithActions(const std::vector<ActionInterval*>& actions);

    Sequence* clone() const override;
    // The reversed actions in reverse order; null when one of them has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* node) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<ActionInterval>> actions;
    std::vector<float> endTimes;
    size_t current = 0;
    bool currentStarted = false;
};

}  // namespace reef
