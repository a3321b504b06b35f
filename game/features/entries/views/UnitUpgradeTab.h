// UnitUpgradeTab: one upgrade mode of window 22 (0 level, 1 title, 2 star). The window owns one tab
// per mode and forwards to the tab of its current mode: the back and close buttons, the entry of
// the tab once the mode and the selection are set, each change of the shown unit and the frame
// update. `root` is the tab's page, active while its mode is current. Back and close go back one
// window and to the main screen unless a tab does more. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class UnitUpgradeWindow;

namespace NuvraEngine
{
class GameObject;
}

class UnitUpgradeTab : public System::Object
{
public:
    virtual void GoBack();
    virtual void Close();
    virtual void Enter() = 0;
    virtual void UnitChanged() = 0;
    virtual void Update() = 0;
    // A held repeat button is let go without sending (paging away from the unit); only the
    // level tab repeats.
    virtual void DropHold() {}
    // A material slot's tap (the title and star tabs pick a unit for it).
    virtual void OnMaterialSlotClick(int32_t) {}

    // Window 22 while it is loaded (looked up again once destroyed); null otherwise.
    UnitUpgradeWindow* GetOwnerWindow();

    NuvraEngine::GameObject* root = nullptr;
    UnitUpgradeWindow* ownerWindow = nullptr;
};
