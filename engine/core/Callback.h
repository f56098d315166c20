#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/RefPtr.h"

namespace reef {

/// The one way a member function becomes a callback: the callable keeps `obj` alive until the
/// callable itself is dropped (the action ends, the timer is unscheduled, the item is destroyed).
template <class T, class C, class R, class... Args>
requires std::is_base_of_v<C, T>
auto bindMember(T* obj, R (C::*method)(Args...)) {
    RefPtr<T> keep(obj);
    return [keep, method](Args... args) -> R {
        return (keep.get()->*method)(std::forward<Args>(args)...);
    };
}

template <class T, class C, class R, class... Args>
requires std::is_base_of_v<C, T>
auto bindMember(T* obj, R (C::*method)(Args...) const) {
    RefPtr<T> keep(obj);
    return [keep, method](Args... args) -> R {
        return (keep.get()->*method)(std::forward<Args>(args)...);
    };
}

}  // namespace reef
