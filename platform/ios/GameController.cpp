/*
 * Keeps the process-wide list of simulated controllers and lets callers drive their elements by
 * name. Two constant tables map each name to a function that picks the matching element out of a
 * given pad, so the setters and the name checks share one lookup and cannot disagree. Presses and
 * axis moves only change stored values that the game polls; the pause button alone calls back.
 */
#include "platform/ios/GameController.h"

#include <cstring>

namespace
{
std::vector<std::shared_ptr<GCController>>& ControllerList()
{
    static auto* list = new std::vector<std::shared_ptr<GCController>>();
    return *list;
}

struct ButtonName
{
    const char* name;
    // A function rather than a pointer to an element, so that one table serves the pad of any
    // controller.
    GCControllerButtonInput* (*element)(GCExtendedGamepad&);
};
const ButtonName kButtonNames[] = {
    {"a", [](GCExtendedGamepad& p) { return &p.buttonA; }},
    {"b", [](GCExtendedGamepad& p) { return &p.buttonB; }},
    {"x", [](GCExtendedGamepad& p) { return &p.buttonX; }},
    {"y", [](GCExtendedGamepad& p) { return &p.buttonY; }},
    {"up", [](GCExtendedGamepad& p) { return &p.dpad.up; }},
    {"down", [](GCExtendedGamepad& p) { return &p.dpad.down; }},
    {"left", [](GCExtendedGamepad& p) { return &p.dpad.left; }},
    {"right", [](GCExtendedGamepad& p) { return &p.dpad.right; }},
    {"l1", [](GCExtendedGamepad& p) { return &p.leftShoulder; }},
    {"r1", [](GCExtendedGamepad& p) { return &p.rightShoulder; }},
    {"l2", [](GCExtendedGamepad& p) { return &p.leftTrigger; }},
    {"r2", [](GCExtendedGamepad& p) { return &p.rightTrigger; }},
};

struct AxisName
{
    const char* name;
    GCControllerAxisInput* (*element)(GCExtendedGamepad&);
};
const AxisName kAxisNames[] = {
    {"leftX", [](GCExtendedGamepad& p) { return &p.leftThumbstick.xAxis; }},
    {"leftY", [](GCExtendedGamepad& p) { return &p.leftThumbstick.yAxis; }},
    {"rightX", [](GCExtendedGamepad& p) { return &p.rightThumbstick.xAxis; }},
    {"rightY", [](GCExtendedGamepad& p) { return &p.rightThumbstick.yAxis; }},
    {"dpadX", [](GCExtendedGamepad& p) { return &p.dpad.xAxis; }},
    {"dpadY", [](GCExtendedGamepad& p) { return &p.dpad.yAxis; }},
};

template <class Table>
const auto* FindName(const Table& table, const std::string& name)
{
    for (const auto& entry : table)
    {
        if (name == entry.name)
            return &entry;
    }
    // The cast gives the null the same pointer type as `&entry`; without it the two returns would
    // deduce different types for `auto`.
    return static_cast<decltype(&table[0])>(nullptr);
}
} // namespace

namespace
{
// Kept apart from the list, so emptying the list does not clear it.
bool gFrameworkPresent = false;
} // namespace

bool GCController::isAvailable()
{
    return gFrameworkPresent || !ControllerList().empty();
}

void GCController::setFrameworkPresent(bool present)
{
    gFrameworkPresent = present;
}

std::shared_ptr<GCController> GCController::connectController()
{
    auto controller = std::make_shared<GCController>();
    ControllerList().push_back(controller);
    return controller;
}

bool GCController::disconnectController(const GCController* controller)
{
    std::vector<std::shared_ptr<GCController>>& list = ControllerList();
    for (auto at = list.begin(); at != list.end(); ++at)
    {
        if (at->get() == controller)
        {
            // Drops only the list's reference: a caller that still holds the shared pointer keeps
            // a valid controller, though it is no longer listed.
            list.erase(at);
            return true;
        }
    }
    return false;
}

const std::vector<std::shared_ptr<GCController>>& GCController::controllers()
{
    return ControllerList();
}

void GCController::setControllerCount(int count)
{
    std::vector<std::shared_ptr<GCController>>& list = ControllerList();
    // Existing controllers are replaced even when the count stays the same, so their handlers and
    // element states do not carry over. Zero or a negative count leaves the list empty.
    list.clear();
    for (int i = 0; i < count; ++i)
        list.push_back(std::make_shared<GCController>());
}

void GCController::pressPause()
{
    if (controllerPausedHandler)
    {
        // Calls a copy, so the handler may replace or clear controllerPausedHandler while it runs.
        const PausedHandler handler = controllerPausedHandler;
        handler(*this);
    }
}

bool GCController::setButton(const std::string& name, bool pressed)
{
    const ButtonName* entry = FindName(kButtonNames, name);
    if (entry == nullptr)
        return false;
    GCControllerButtonInput* button = entry->element(m_Pad);
    button->pressed = pressed;
    // `pressed` and `value` change together, so a trigger such as "l2" is either fully down at 1
    // or released at 0.
    button->value = pressed ? 1.0f : 0.0f;
    return true;
}

bool GCController::setAxis(const std::string& name, float value)
{
    const AxisName* entry = FindName(kAxisNames, name);
    if (entry == nullptr)
        return false;
    // The value is stored as given, without clamping. "dpadX" and "dpadY" are independent of the
    // "left", "right", "up" and "down" buttons; setting one side leaves the other unchanged.
    entry->element(m_Pad)->value = value;
    return true;
}

bool GCController::isButtonName(const std::string& name)
{
    return FindName(kButtonNames, name) != nullptr;
}

bool GCController::isAxisName(const std::string& name)
{
    return FindName(kAxisNames, name) != nullptr;
}
