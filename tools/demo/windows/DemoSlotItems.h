// The slot item demo, with the player's -window 28 (the slot item training window, opened from
// the demo's window bundle): at scene start a watcher is made that, once the start-up tables are
// in, gives the offline player the demo's slot item (item row 0, of kDemoSlotItem, which the demo
// data's item table adds of the slot item kind) and, once window 28 shows, answers the window's
// two 4/52 status queries as a server would for two empty slots without end times (no game
// server answers them) and logs slot 0's texts once ("Demo windows: window 28 slot 0 <owner> | <item> |
// <experience>"). A tap on slot 0's item button opens the item picker, window 29, with {0, 1}:
// the watcher logs "Demo windows: window 28 opens window 29" once window 29 loads or shows, and
// once it shows, its list and detail ("Demo windows: window 29 items <count>, selected item <id> |
// <the detail's group name>").
//
// `RegisterDemoSlotItemScripts` registers the classes (with the other demo scripts);
// `StartDemoSlotItems` is a scene-start hook (nothing without -window 28). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include "tools/tables/ItemGroupTableFile.h"

#include <cstdint>
#include <string>

// The table bundle keys the item to its group.
constexpr uint16_t kDemoSlotItem = kItemGroupDemoSlotItem;
constexpr uint32_t kDemoSlotItemName = 960320;

namespace Demo
{
class SlotItemsWatch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    bool filled = false;
    bool slotsShown = false;
    bool pickerLogged = false;
    bool pickerShown = false;
    static void RegisterClass(Runtime::ClassBuilder<SlotItemsWatch>& builder);
};
} // namespace Demo

void RegisterDemoSlotItemScripts();
bool StartDemoSlotItems(std::string& error);
