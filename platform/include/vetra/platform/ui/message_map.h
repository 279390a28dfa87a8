// Message maps: a window class lists its handlers in a static table keyed by control id (or a
// range of ids) and notification code, and dispatches through it.
#pragma once

#include <cstdint>
#include <span>

#include "vetra/platform/ui/window.h"

namespace vetra::ui {

template <class T>
struct MessageMapEntry {
    int id;
    int lastId;  // the last id of a range; equal to id for one control
    int code;
    intptr_t (T::*handler)(Notification& n);
};

// The entry for one control.
template <class T>
constexpr MessageMapEntry<T> onControl(int id, int code, intptr_t (T::*handler)(Notification&)) {
    return {id, id, code, handler};
}

// The entry for a range of command ids (menu items); the handler reads n.id.
template <class T>
constexpr MessageMapEntry<T> onCommandRange(int first, int last,
                                            intptr_t (T::*handler)(Notification&)) {
    return {first, last, kClicked, handler};
}

// Calls the first matching handler; its return value becomes n.result.
template <class T>
bool dispatch(T& self, std::span<const MessageMapEntry<T>> map, Notification& n) {
    for (const MessageMapEntry<T>& e : map) {
        if (n.id >= e.id && n.id <= e.lastId && n.code == e.code) {
            n.result = (self.*e.handler)(n);
            return true;
        }
    }
    return false;
}

}  // namespace vetra::ui
