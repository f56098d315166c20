/*
 * Compares bubbles by serial, with the smart-pointer overloads unwrapping to the raw-pointer one,
 * so a set can be searched by plain pointer without making a reference.
 */
#include "game/board/BubbleContainers.h"

#include "game/board/Bubble.h"

bool BubbleOrder::operator()(const Bubble* a, const Bubble* b) const {
    // A null entry sorts first; bubbles by creation number.
    if (a == nullptr || b == nullptr) {
        // Two nulls give false both ways, so they count as equivalent.
        return a == nullptr && b != nullptr;
    }
    return a->getSerial() < b->getSerial();
}

bool BubbleOrder::operator()(const reef::RefPtr<Bubble>& a, const reef::RefPtr<Bubble>& b) const {
    return (*this)(a.get(), b.get());
}

bool BubbleOrder::operator()(const Bubble* a, const reef::RefPtr<Bubble>& b) const {
    return (*this)(a, b.get());
}

bool BubbleOrder::operator()(const reef::RefPtr<Bubble>& a, const Bubble* b) const {
    return (*this)(a.get(), b);
}
