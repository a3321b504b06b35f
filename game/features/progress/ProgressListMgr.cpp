/*
 * Stores progress values by id and registers the progress feature's classes. The dictionary is
 * created by the first SetValue, so a null pointer means that nothing has been reported yet, and
 * every reader tests for it. Registration also links paid actions to window 87.
 */
#include "game/features/progress/ProgressListMgr.h"

#include "game/features/progress/PlayerProgressMgr.h"
#include "game/features/progress/TierGroupMgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/progress/Window87Mgr.h"
#include "game/features/progress/Window91Mgr.h"
#include "game/features/paid/PaidActionMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

void ProgressListMgr::SetValue(uint16_t id, uint32_t value)
{
    // firstId is taken only when the dictionary is created. After ids 7, 9 and 7 again it is still
    // 7, and GetFirstValue gives the latest value of 7.
    if (values == nullptr)
    {
        values = Runtime::New<System::Collections::Generic::Dictionary<uint16_t, uint32_t>>();
        firstId = id;
    }
    values->Set(id, value);
}

uint32_t ProgressListMgr::GetValue(uint16_t id) const
{
    uint32_t value = 0;
    // The result can be ignored because a miss leaves value at 0; callers that must tell a miss
    // from a stored 0 need TryGetValue.
    TryGetValue(id, value);
    return value;
}

bool ProgressListMgr::TryGetValue(uint16_t id, uint32_t& value) const
{
    value = 0;
    return values != nullptr && values->TryGetValue(id, value);
}

uint32_t ProgressListMgr::GetFirstValue() const
{
    // The null test matters because firstId is 0 before anything is set, and 0 could also be a
    // real id.
    return values == nullptr ? 0 : GetValue(firstId);
}

void ProgressListMgr::RegisterClass(Runtime::ClassBuilder<ProgressListMgr>& builder)
{
    builder.Field("values", &ProgressListMgr::values);
    builder.Field("firstId", &ProgressListMgr::firstId);
}

void RegisterProgressClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ProgressListMgr, System::Object>(game, "", "ProgressListMgr");
    Runtime::RegisterClass<Window91Mgr, System::Object>(game, "", "Window91Mgr");
    Runtime::RegisterClass<Window87Mgr, System::Object>(game, "", "Window87Mgr");
    Runtime::RegisterClass<PlayerProgressMgr, System::Object>(game, "", "PlayerProgressMgr");
    Runtime::RegisterValueType<TierTableEntry>(game, "", "TierTableEntry");
    Runtime::RegisterClass<TierCallback, System::MulticastDelegate>(game, "", "TierCallback");
    Runtime::RegisterClass<TierTableMgr, System::Object>(game, "", "TierTableMgr");
    Runtime::RegisterValueType<TierRecord>(game, "", "TierRecord");
    Runtime::RegisterClass<TierGroup, System::Object>(game, "", "TierGroup");
    Runtime::RegisterClass<TierGroupMgr, System::Object>(game, "", "TierGroupMgr");
    // Installed once, under the same guard as the classes. It lets window 87's manager refresh
    // when its own action is reported, while other action ids pass without effect.
    PaidActionMgr::SetPerformedHook([](ActionId performed) {
        if (performed == PaidActionMgr::kWindow87Action)
            Window87Mgr::get_Instance()->Refresh();
    });
}
