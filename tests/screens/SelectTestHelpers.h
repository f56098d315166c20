#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

// Looks at what a screen shows: pictures by frame name and label texts.
namespace select_test {

inline bool showsFrame(const reef::Node* node, const std::string& frame) {
    const auto* sprite = dynamic_cast<const reef::Sprite*>(node);
    const reef::SpriteFrame* wanted = reef::SpriteFrameCache::getInstance().findSpriteFrame(frame);
    return sprite != nullptr && wanted != nullptr && sprite->isFrameDisplayed(wanted);
}

// The children of parent (and of their children) showing the frame.
inline std::vector<reef::Node*> withFrame(const reef::Node* parent, const std::string& frame) {
    std::vector<reef::Node*> found;
    for (reef::Node* child : parent->getChildren()) {
        if (showsFrame(child, frame)) {
            found.push_back(child);
        }
        for (reef::Node* inner : withFrame(child, frame)) {
            found.push_back(inner);
        }
    }
    return found;
}

inline std::vector<reef::Label*> labelsIn(const reef::Node* parent) {
    std::vector<reef::Label*> found;
    for (reef::Node* child : parent->getChildren()) {
        if (auto* label = dynamic_cast<reef::Label*>(child)) {
            found.push_back(label);
        }
    }
    return found;
}

inline reef::Label* labelAt(const reef::Node* parent, reef::Vec2 at) {
    for (reef::Label* label : labelsIn(parent)) {
        if (label->getPosition().distance(at) < 0.5f) {
            return label;
        }
    }
    return nullptr;
}

// How many of the played sounds are the knock of a locked picture.
inline int knocks(const std::vector<std::string>& played) {
    int count = 0;
    for (const std::string& path : played) {
        count += path.size() >= 10 && path.compare(path.size() - 10, 10, "locked.ogg") == 0 ? 1 : 0;
    }
    return count;
}

// Watches a node for a while: how far it ever stood from where it started, sideways.
template <class Step>
float widestSwing(const reef::Node* node, int frames, Step step) {
    const float home = node->getPositionX();
    float widest = 0.0f;
    for (int i = 0; i < frames; ++i) {
        step();
        widest = std::max(widest, std::abs(node->getPositionX() - home));
    }
    return widest;
}

}  // namespace select_test
