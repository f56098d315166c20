#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/InputEvent.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Touch.h"

namespace reef {

class Node;
class EventListenerTouchOneByOne;
class MenuFocus;

/// Hands input to listeners: fixed priorities below 0 first (lowest first), then scene-graph
/// listeners front-most first (only running, unpaused nodes of the running scene), then fixed
/// priorities 0 and above.
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// The listener is retained; it lives until removed or its node is cleaned up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void setEnabled(bool enabled) { this->enabled = enabled; }
    bool isEnabled() const { return enabled; }
    size_t getListenerCount() const { return listeners.size(); }

    /// One input event from the backend; `root` is the running scene.
    void dispatch(const InputEvent& input, Node* root);
    /// Ends every touch in progress with a cancel (e.g. when the scene changes).
    void cancelAllTouches(Node* root);
    bool hasTouchInProgress() const { return !touches.empty(); }
    /// Keys pressed that no listener stopped go on to the menus' focus; a touch takes it away.
    void setMenuFocus(MenuFocus* focus) { menuFocus = focus; }
    /// The key a pad button is delivered as when no pad listener stops it (KEY_NONE: none).
    static KeyCode keyForButton(ControllerButtons button);

private:
    std::vector<EventListener*> listenersInOrder(EventListener::Type type, Node* root) const;
    void dispatchTouch(const InputEvent& input, Node* root);
    void dispatchKey(const InputEvent& input, Node* root);
    void dispatchController(const InputEvent& input, Node* root);
    void dispatchFocus(const InputEvent& input, Node* root);
    // Calls `call` for each reachable listener of `type` in order until one stops `event`;
    // true when one did.
    bool deliver(EventListener::Type type, Node* root, Event& event,
                 const std::function<void(EventListener*)>& call);
    bool isReachable(const EventListener* listener) const;
    void detach(EventListener* listener);

    std::vector<RefPtr<EventListener>> listeners;
    std::map<int, RefPtr<Touch>> touches;
    bool enabled = true;
    MenuFocus* menuFocus = nullptr;
};

}  // namespace reef
