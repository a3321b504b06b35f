// The recycle demo, with the player's -window 18 or a scenario's "window 18" line (the recycle
// window, window 18, opened from the demo's window bundle): at scene start a watcher is made that, once the start-up tables hold
// the character table, gives the offline player kDemoRecycleUnits units besides the main unit
// (the table's first character, levels 6, 7 and 8 under a main unit at level 30), so that the
// page screen's unit page lists them. While window 18 shows a page, every change of its
// selection or totals is logged through the engine's log, one line each: "Demo windows: window
// 18 selected <count>, totals <first> <second>" (the totals as the window's two total labels
// show them). A tap on "Select all" logs the ten first units' totals.
//
// `RegisterDemoRecycleScripts` registers the classes (with the other demo scripts);
// `StartDemoRecycle` is a scene-start hook (nothing unless window 18 is asked for). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

constexpr int32_t kDemoRecycleUnits = 3;

namespace Demo
{
// Stores the units once the tables are in, then logs window 18's selection and totals when they change.
class RecycleTotalsWatch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    bool filled = false;
    System::String* lastLine = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RecycleTotalsWatch>& builder);
};
} // namespace Demo

void RegisterDemoRecycleScripts();
bool StartDemoRecycle(std::string& error);
