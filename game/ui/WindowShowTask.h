// WindowShowTask: shows a window that is not registered yet. Its first step ends at once when
// the id is being loaded already (that load shows the window with its own arguments); else it
// lists the id as loading, puts the wait indicator up (the wait list's load entry of the id),
// and starts a WindowLoadTask of the id's prefab on the id's layer, waiting for it (a load that
// fails ends only its own routine). Its second step takes the wait entry away, shows the window
// with the arguments when the load registered it (a load that left it unregistered is not tried
// again) and unlists the id. Main thread.
#pragma once

#include "game/ui/UILayer.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class UIMgr;

class WindowShowTask final : public System::Object, public System::Collections::IEnumerator
{
public:
    WindowShowTask() {}
    WindowShowTask(UIMgr* manager, int32_t id, System::ArrayOf<int32_t>* args)
        : windowId(id), arguments(args), owner(manager)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    // The window name of an id ("UI" and the id in three digits).
    static System::String* WindowNameOf(int32_t id);

    static void RegisterClass(Runtime::ClassBuilder<WindowShowTask>& builder);

private:
    int32_t windowId = 0;
    System::ArrayOf<int32_t>* arguments = nullptr;
    System::String* prefabName = nullptr;
    UILayer layer = UILayer::Base;
    UIMgr* owner = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
};
