// NuvraEngine.UI.Navigation: how keyboard and gamepad moves leave a selectable control (not at
// all, along one axis or both by automatic search, or to four chosen neighbours). A value record,
// copied on assignment; the targets are plain references, not owned. The search itself is the
// selectable's. Stored targets keep their former names.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Selectable;

// Bit 1 allows the horizontal search, bit 2 the vertical search; Explicit has neither.
enum class NavigationMode : int32_t
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Automatic = 3,
    Explicit = 4,
};

struct NavigationRecord
{
    NavigationMode m_Mode = NavigationMode::Automatic;
    Selectable* m_SelectOnUp = nullptr;
    Selectable* m_SelectOnDown = nullptr;
    Selectable* m_SelectOnLeft = nullptr;
    Selectable* m_SelectOnRight = nullptr;

    // Automatic, no targets.
    static NavigationRecord MakeDefault() { return NavigationRecord{}; }

    NavigationMode get_mode() const { return m_Mode; }
    void set_mode(NavigationMode value) { m_Mode = value; }
    Selectable* get_selectOnUp() const { return m_SelectOnUp; }
    void set_selectOnUp(Selectable* value) { m_SelectOnUp = value; }
    Selectable* get_selectOnDown() const { return m_SelectOnDown; }
    void set_selectOnDown(Selectable* value) { m_SelectOnDown = value; }
    Selectable* get_selectOnLeft() const { return m_SelectOnLeft; }
    void set_selectOnLeft(Selectable* value) { m_SelectOnLeft = value; }
    Selectable* get_selectOnRight() const { return m_SelectOnRight; }
    void set_selectOnRight(Selectable* value) { m_SelectOnRight = value; }

    bool AllowsHorizontal() const { return (static_cast<int32_t>(m_Mode) & 1) != 0; }
    bool AllowsVertical() const { return (static_cast<int32_t>(m_Mode) & 2) != 0; }

    friend bool operator==(const NavigationRecord&, const NavigationRecord&) = default;

    static void RegisterClass(Runtime::ClassBuilder<NavigationRecord>& builder);
};
} // namespace NuvraEngine::UI
