/*
 * Routes each input event to the listeners of its kind. The dispatch paths share
 * listenersInOrder() for the order and isReachable() as a last test before a call, and walk a list
 * of references taken beforehand, because callbacks may add or remove listeners. Touches live in
 * `touches` from began to ended, while each listener's claimedTouches records which of them it
 * follows. Pad buttons that no listener stops turn into keys, and key presses that no listener
 * stops go on to the menu focus.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/DrawOrder.h"
#include "engine/core/EventListenerController.h"
#include "engine/core/EventListenerFocus.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Log.h"
#include "engine/core/MenuFocus.h"
#include "engine/core/Node.h"

namespace reef {

namespace {

// The key a pad button stands for where no pad listener takes it: the d-pad moves like the
// arrows, A confirms like Enter and B goes back like the back key.
constexpr std::array<std::pair<ControllerButtons, KeyCode>, 6> BUTTON_KEYS{{
    {ControllerButtons::A, KeyCode::KEY_ENTER},
    {ControllerButtons::B, KeyCode::KEY_BACK},
    {ControllerButtons::DPAD_UP, KeyCode::KEY_UP_ARROW},
    {ControllerButtons::DPAD_DOWN, KeyCode::KEY_DOWN_ARROW},
    {ControllerButtons::DPAD_LEFT, KeyCode::KEY_LEFT_ARROW},
    {ControllerButtons::DPAD_RIGHT, KeyCode::KEY_RIGHT_ARROW},
}};

}  // namespace

EventDispatcher::~EventDispatcher() {
    // Listeners can outlive the dispatcher through other references, so each one is detached to
    // reset its registered flag and node.
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        return;
    }
    // A listener has room for one node and one priority, so it can be registered once at a time. A
    // second attempt is refused and the first registration stays as it was.
    if (listener->registered) {
        logWarning("EventDispatcher: listener is already registered");
        return;
    }
    listener->registered = true;
    listener->node = node;
    listener->fixedPriority = 0;
    // Lets listenersInOrder() skip nodes without listeners. It must stay in balance with the
    // decrement in detach(), or a node's listeners would be passed over.
    ++node->listenerCount;
    listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (!listener) {
        return;
    }
    if (listener->registered) {
        logWarning("EventDispatcher: listener is already registered");
        return;
    }
    listener->registered = true;
    listener->node = nullptr;
    listener->fixedPriority = fixedPriority;
    listeners.emplace_back(listener);
}

// The single way out of the list, undoing all that the add methods set. A listener that is not in
// the list is left untouched.
void EventDispatcher::detach(EventListener* listener) {
    auto it =
        std::find_if(listeners.begin(), listeners.end(),
                     [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners.end()) {
        return;
    }
    // Keep the listener alive until the list is consistent: its callbacks may own nodes whose
    // destructors come back here.
    RefPtr<EventListener> keep = std::move(*it);
    listeners.erase(it);
    listener->registered = false;
    if (listener->node) {
        --listener->node->listenerCount;
        listener->node = nullptr;
    }
    // Without this, a listener registered again later would still receive moves of a touch it
    // claimed during its former registration.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches.clear();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) {
        detach(listener);
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) {
        return;
    }
    // Collected first, since detach() erases from the list this loop is walking.
    std::vector<EventListener*> found;
    for (const auto& listener : listeners) {
        if (listener->node == node) {
            found.push_back(listener.get());
        }
    }
    for (EventListener* listener : found) {
        detach(listener);
    }
    if (recursive) {
        for (Node* child : node->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    // The list is looked at afresh each round because releasing one listener may run destructors
    // that remove others.
    while (!listeners.empty()) {
        detach(listeners.back().get());
    }
    // Open touches are dropped without a cancel event. Later moves and ends of those fingers find
    // no entry and are ignored until a new touch begins.
    touches.clear();
}

// A listener tied to a node hears events only while that node is running and not paused. One with
// a fixed priority has no node and needs only to be registered and enabled.
bool EventDispatcher::isReachable(const EventListener* listener) const {
    if (!listener->registered || !listener->enabled) {
        return false;
    }
    const Node* node = listener->node;
    return !node || (node->isRunning() && !node->isPaused());
}

std::vector<EventListener*> EventDispatcher::listenersInOrder(EventListener::Type type,
                                                              Node* root) const {
    std::vector<EventListener*> before;
    std::vector<EventListener*> after;
    for (const auto& listener : listeners) {
        // Fixed priority 0 counts as after the scene. Priorities 2, -1, 0 and -5 give the order
        // -5, -1, the nodes' listeners, 0, 2.
        if (listener->getType() == type && !listener->node) {
            (listener->fixedPriority < 0 ? before : after).push_back(listener.get());
        }
    }
    auto byPriority = [](const EventListener* l, const EventListener* r) {
        return l->fixedPriority < r->fixedPriority;
    };
    // The stable sort keeps listeners of equal priority in the order they were registered.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    std::vector<EventListener*> ordered = before;
    // Without a root only the fixed-priority listeners are returned. Listeners on nodes outside
    // the root's tree are left out as well.
    if (root) {
        std::vector<Node*> drawOrder;
        collectDrawOrder(root, drawOrder);
        // Front-most first: the node drawn last is hit first.
        for (auto node = drawOrder.rbegin(); node != drawOrder.rend(); ++node) {
            // The count covers listeners of every type, so the scan below may still find none of
            // the wanted type.
            if ((*node)->listenerCount == 0) {
                continue;
            }
            for (const auto& listener : listeners) {
                if (listener->getType() == type && listener->node == *node) {
                    ordered.push_back(listener.get());
                }
            }
        }
    }
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

void EventDispatcher::dispatch(const InputEvent& input, Node* root) {
    // Events arriving while disabled are dropped, not kept. If the end of a touch is lost this
    // way, its entry stays in `touches` until the next touch with that id cancels it.
    if (!enabled) {
        return;
    }
    switch (input.type) {
        case InputEvent::Type::TOUCH_BEGAN:
        case InputEvent::Type::TOUCH_MOVED:
        case InputEvent::Type::TOUCH_ENDED:
        case InputEvent::Type::TOUCH_CANCELLED:
            dispatchTouch(input, root);
            break;
        case InputEvent::Type::KEY_PRESSED:
        case InputEvent::Type::KEY_RELEASED:
            dispatchKey(input, root);
            break;
        case InputEvent::Type::PAD_BUTTON_PRESSED:
        case InputEvent::Type::PAD_BUTTON_RELEASED:
        case InputEvent::Type::PAD_AXIS_MOVED:
        case InputEvent::Type::PAD_CONNECTED:
        case InputEvent::Type::PAD_DISCONNECTED:
            dispatchController(input, root);
            break;
        case InputEvent::Type::FOCUS_LOST:
        case InputEvent::Type::FOCUS_GAINED:
            dispatchFocus(input, root);
            break;
        case InputEvent::Type::QUIT:
            break;
    }
}

KeyCode EventDispatcher::keyForButton(ControllerButtons button) {
    for (const auto& [padButton, key] : BUTTON_KEYS) {
        if (padButton == button) return key;
    }
    return KeyCode::KEY_NONE;
}

void EventDispatcher::dispatchTouch(const InputEvent& input, Node* root) {
    const bool began = input.type == InputEvent::Type::TOUCH_BEGAN;
    const bool ending = input.type == InputEvent::Type::TOUCH_ENDED ||
                        input.type == InputEvent::Type::TOUCH_CANCELLED;
    RefPtr<Touch> touch;
    // A new touch clears the menu focus before any listener sees it, whether or not one claims the
    // touch.
    if (began && menuFocus) {
        menuFocus->clear();
    }
    if (began) {
        auto stale = touches.find(input.touchId);
        if (stale != touches.end()) {
            // The backend lost the end of this finger's last touch: close it before a new one.
            dispatchTouch(InputEvent::touch(InputEvent::Type::TOUCH_CANCELLED, input.touchId,
                                            stale->second->getLocation()),
                          root);
        }
        // The cancel above has already erased the old entry and the listeners' claims on this id,
        // so the new touch starts with none.
        touch = Touch::create(input.touchId, input.location);
        touches[input.touchId] = touch;
    } else {
        auto found = touches.find(input.touchId);
        if (found == touches.end()) {
            return;  // a touch that began before its listeners existed, or was already cancelled
        }
        touch = found->second;
        touch->moveTo(input.location);
    }

    // The references keep listeners alive if a callback removes them mid-walk. Listeners added by
    // a callback are not in this walk and first take part in the next event.
    std::vector<RefPtr<EventListener>> walk;
    for (EventListener* listener : listenersInOrder(EventListener::Type::TOUCH_ONE_BY_ONE, root)) {
        walk.emplace_back(listener);
    }
    Event event(Event::Type::TOUCH);
    for (const auto& base : walk) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
        if (began) {
            if (!isReachable(listener) || !listener->onTouchBegan) {
                continue;
            }
            event.setCurrentTarget(listener->node);
            // Called through a copy, because the callback may replace or clear the listener's own
            // function while it is still running.
            auto beganCallback = listener->onTouchBegan;
            // A callback may remove its own listener and still return true. Recording the claim
            // then would leave it on a detached listener, where the clearing in detach() has
            // already happened.
            if (beganCallback(touch.get(), &event) && listener->registered) {
                listener->claimedTouches.push_back(touch->getID());
                // A claim without swallowing lets the walk go on, so several listeners can follow
                // the same touch.
                if (listener->swallowTouches) {
                    break;
                }
            }
        } else {
            // After the began event, only listeners that claimed the touch hear about it.
            if (!listener->isClaiming(touch->getID())) {
                continue;
            }
            // The claim goes before both the reachability test and the callback. A listener on a
            // paused node thus forgets the touch too, and an end callback that calls
            // cancelAllTouches() does not get a cancel for the same touch.
            if (ending) {
                auto& claimed = listener->claimedTouches;
                claimed.erase(std::remove(claimed.begin(), claimed.end(), touch->getID()),
                              claimed.end());
            }
            // An unreachable claimer is passed over without swallowing. On a move it keeps its
            // claim, so it hears the touch again once its node resumes.
            if (!isReachable(listener)) {
                continue;
            }
            event.setCurrentTarget(listener->node);
            const auto& callback =
                input.type == InputEvent::Type::TOUCH_MOVED   ? listener->onTouchMoved
                : input.type == InputEvent::Type::TOUCH_ENDED ? listener->onTouchEnded
                                                              : listener->onTouchCancelled;
            if (callback) {
                auto call = callback;
                call(touch.get(), &event);
            }
            // Swallowing holds even if the listener has no callback for this phase.
            if (listener->swallowTouches) {
                break;
            }
        }
        // A listener that stops a began event may still have claimed it just above; those after it
        // neither see nor claim the touch.
        if (event.isStopped()) {
            break;
        }
    }
    if (ending) {
        // Listeners skipped by a swallow still forget the finished touch.
        for (const auto& base : listeners) {
            if (base->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
                auto& claimed =
                    static_cast<EventListenerTouchOneByOne*>(base.get())->claimedTouches;
                claimed.erase(std::remove(claimed.begin(), claimed.end(), touch->getID()),
                              claimed.end());
            }
        }
        // Erased last, so the entry still exists while the callbacks run.
        touches.erase(input.touchId);
    }
}

// Returns true only when a listener stopped the event, which tells the callers whether to try
// their fallback. Merely having been called does not count.
bool EventDispatcher::deliver(EventListener::Type type, Node* root, Event& event,
                              const std::function<void(EventListener*)>& call) {
    std::vector<RefPtr<EventListener>> walk;
    for (EventListener* listener : listenersInOrder(type, root)) {
        walk.emplace_back(listener);
    }
    for (const auto& listener : walk) {
        // Tested at the moment of the call, since an earlier callback in this walk may have
        // removed the listener or paused its node.
        if (!isReachable(listener.get())) {
            continue;
        }
        event.setCurrentTarget(listener->node);
        call(listener.get());
        if (event.isStopped()) {
            return true;
        }
    }
    return false;
}

void EventDispatcher::dispatchKey(const InputEvent& input, Node* root) {
    Event event(Event::Type::KEYBOARD);
    event.setModifiers(input.modifiers);
    const bool pressed = input.type == InputEvent::Type::KEY_PRESSED;
    const bool stopped =
        deliver(EventListener::Type::KEYBOARD, root, event, [&](EventListener* base) {
            auto* listener = static_cast<EventListenerKeyboard*>(base);
            auto callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
            if (callback) {
                callback(input.key, &event);
            }
        });
    // The menu focus comes after all the listeners and gets presses only; releases end with the
    // listeners.
    if (pressed && !stopped && menuFocus) {
        menuFocus->handleKey(input.key, input.modifiers);
    }
}

void EventDispatcher::dispatchController(const InputEvent& input, Node* root) {
    Event event(Event::Type::CONTROLLER);
    const bool stopped =
        deliver(EventListener::Type::CONTROLLER, root, event, [&](EventListener* base) {
            auto* listener = static_cast<EventListenerController*>(base);
            switch (input.type) {
                case InputEvent::Type::PAD_BUTTON_PRESSED:
                case InputEvent::Type::PAD_BUTTON_RELEASED: {
                    auto callback = input.type == InputEvent::Type::PAD_BUTTON_PRESSED
                                        ? listener->onButtonPressed
                                        : listener->onButtonReleased;
                    if (callback) callback(input.button, &event);
                    break;
                }
                case InputEvent::Type::PAD_AXIS_MOVED:
                    if (auto callback = listener->onAxisMoved) {
                        callback(input.axis, input.axisValue, &event);
                    }
                    break;
                default: {
                    auto callback = input.type == InputEvent::Type::PAD_CONNECTED
                                        ? listener->onConnected
                                        : listener->onDisconnected;
                    if (callback) callback(input.padId, &event);
                    break;
                }
            }
        });
    const bool button = input.type == InputEvent::Type::PAD_BUTTON_PRESSED ||
                        input.type == InputEvent::Type::PAD_BUTTON_RELEASED;
    // The button field is read for axis and connection events too, but the `button` flag keeps
    // those from turning into keys.
    const KeyCode key = keyForButton(input.button);
    if (stopped || !button || key == KeyCode::KEY_NONE) {
        return;
    }
    // The key takes the full keyboard route. Pressing DPAD_DOWN, if not stopped, reaches the
    // keyboard listeners as KEY_DOWN_ARROW and then the menu focus. A pad listener that wants to
    // keep the button to itself must stop the event.
    dispatchKey(InputEvent::keyEvent(input.type == InputEvent::Type::PAD_BUTTON_PRESSED
                                         ? InputEvent::Type::KEY_PRESSED
                                         : InputEvent::Type::KEY_RELEASED,
                                     key),
                root);
}

void EventDispatcher::dispatchFocus(const InputEvent& input, Node* root) {
    Event event(Event::Type::FOCUS);
    const bool lost = input.type == InputEvent::Type::FOCUS_LOST;
    deliver(EventListener::Type::FOCUS, root, event, [&](EventListener* base) {
        auto* listener = static_cast<EventListenerFocus*>(base);
        auto callback = lost ? listener->onFocusLost : listener->onFocusGained;
        if (callback) {
            callback(&event);
        }
    });
}

void EventDispatcher::cancelAllTouches(Node* root) {
    // Copied first because each cancel erases its entry from `touches`. A touch that a callback
    // ends in the meantime is no longer found and is skipped.
    std::vector<std::pair<int, Vec2>> open;
    for (const auto& [id, touch] : touches) {
        open.emplace_back(id, touch->getLocation());
    }
    for (const auto& [id, location] : open) {
        // Calls dispatchTouch() directly, so touches are cancelled even while the dispatcher is
        // disabled. The last known location is passed, so listeners see no jump.
        dispatchTouch(InputEvent::touch(InputEvent::Type::TOUCH_CANCELLED, id, location), root);
    }
}

}  // namespace reef
