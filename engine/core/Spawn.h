#pragma once

#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace reef {

// Runs actions at the same time; lasts as long as the longest of them.
class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, nullptr): the actions up to the first null.
    template <typename... Actions>
    static Spawn* create(Actions... actions) {
        return createWithActions(std::vector<ActionInterval*>{actions...});
    }
    static Spawn* createWithActions(const std::vector<ActionInterval*>& actions);

    Spawn* clone() const override;
    // Every action reversed, still together; null when one of them has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* node) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<ActionInterval>> actions;
    std::vector<bool> finished;
};

}  // namespace reef
