// NavEntry: one entry of the UI manager's navigation stack, the window id and the arguments it is
// shown with (null: none). WindowEvent: the record a window's show or hide is reported with to
// the game-event hub (the spare word is never set by the UI manager).
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

struct NavEntry
{
    int32_t id;
    System::ArrayOf<int32_t>* args;

    // The value type's equality: the same id and the same argument array.
    bool Equals(const NavEntry& other) const { return id == other.id && args == other.args; }
    int32_t GetHashCode() const { return id; }

    static void RegisterClass(Runtime::ClassBuilder<NavEntry>& builder);
};

enum class WindowEventKind : uint8_t
{
    None = 0,
    Shown = 1,
    Hidden = 2,
};

struct WindowEvent
{
    int32_t windowId;
    WindowEventKind kind;
    int64_t spare;

    static void RegisterClass(Runtime::ClassBuilder<WindowEvent>& builder);
};
