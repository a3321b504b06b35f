/*
 * Keeps a refill counter, its buy counts and the time of the next refill in step with the server's
 * player variables. The work is a chain of two requests: RefreshVars asks for the two pair
 * variables, OnVars stores them and asks for the next refill time, and OnNextRefillVar stores that
 * and calls RefreshHud. A failed or incomplete reply ends the chain there and leaves the stored
 * values as they were. The hub listeners added in OnInit are taken off again in OnRelease.
 */
#include "game/windows/refill/RefillCounterMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/windows/events/GameEventHub.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// The server dates the clock can hold (both bounds excluded; NaN fails too).
bool IsServerDate(double value)
{
    // Both comparisons are false for NaN, so no separate test is needed. At the upper end
    // 2958465.5 passes and 2958466.0 does not.
    return value > -657435.0 && value < 2958466.0;
}
} // namespace

void RefillCounterMgr::OnInit()
{
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->AddListener<TrackedValueEvent>(this);
    hub->AddListener<CacheResetEvent>(this);
}

void RefillCounterMgr::OnRelease()
{
    // Without a hub there is nothing to unsubscribe from, so release does not depend on the hub
    // outliving this manager.
    if (!GameEventHub::HasInstance())
        return;
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->RemoveListener<TrackedValueEvent>(this);
    hub->RemoveListener<CacheResetEvent>(this);
}

void RefillCounterMgr::RefreshVars()
{
    auto* ids = System::ArrayOf<uint8_t>::New(2);
    ids->Data()[0] = kBuysVar;
    ids->Data()[1] = kCountVar;
    auto* callback = static_cast<PairVarCallback*>(
        System::Delegate::Of<&RefillCounterMgr::OnVars>(Runtime::ClassOf<PairVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestManyOf4_106(ids, callback);
}

void RefillCounterMgr::OnVars(bool ok, PairVarEntries* vars)
{
    // Both variables must be in the reply: with only one of them neither is stored, so the buys
    // and the count do not come from different refreshes.
    if (!ok || vars == nullptr || vars->GetCount() != 2)
        return;
    PairVarEntry entry{};
    if (vars->TryGetValue(kBuysVar, entry))
        TrySetBuys(entry);
    if (vars->TryGetValue(kCountVar, entry))
        TrySetCount(entry);
    // Asked for only now, so that the buys and the count are already in place when the second
    // reply refreshes the HUD.
    auto* callback = static_cast<DoubleVarCallback*>(
        System::Delegate::Of<&RefillCounterMgr::OnNextRefillVar>(Runtime::ClassOf<DoubleVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_130(kNextRefillVar, callback);
}

void RefillCounterMgr::OnNextRefillVar(bool ok, DoubleVarEntries* vars)
{
    if (!ok || vars == nullptr || vars->GetCount() != 1)
        return;
    DoubleVarEntry entry{};
    // Id 0 stands for a missing entry. TrySetNextRefill turns it down as long as kNextRefillVar is
    // not 0, and the counter then has no expiry.
    if (!vars->TryGetValue(kNextRefillVar, entry))
        entry.id = 0;
    // The result overwrites the flag, so a missing or unusable time also ends an earlier
    // countdown. nextRefill keeps its old value in that case and means something only while
    // hasExpiry is true.
    hasExpiry = TrySetNextRefill(entry);
    RefreshHud();
}

bool RefillCounterMgr::TrySetBuys(const PairVarEntry& entry)
{
    // The entry's own id is checked as well as the key it was found under; a mismatch leaves both
    // fields untouched.
    if (entry.id != kBuysVar)
        return false;
    buysUsed = entry.first;
    buysMax = entry.second;
    return true;
}

bool RefillCounterMgr::TrySetCount(const PairVarEntry& entry)
{
    if (entry.id != kCountVar)
        return false;
    count = entry.first;
    countMax = entry.second;
    return true;
}

bool RefillCounterMgr::TrySetNextRefill(const DoubleVarEntry& entry)
{
    if (entry.id != kNextRefillVar)
        return false;
    // The value comes from the server: a date the clock cannot hold would throw here and leave
    // the refresh half done, so it counts as no expiry.
    if (!IsServerDate(entry.value))
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8("Refill counter: the next refill time is not a date; no countdown."));
        return false;
    }
    nextRefill = DataMgr::ToLocalDateTime(entry.value);
    return true;
}

void RefillCounterMgr::Reset()
{
    paidInfoLoaded = false;
    // nextRefill is not cleared here: with this flag false its old value no longer counts.
    hasExpiry = false;
    refreshRequested = false;
    countBefore = 0;
    count = 0;
    countMax = 0;
    buysUsed = 0;
    buysMax = 0;
    buyCost = 0;
}

void RefillCounterMgr::RegisterClass(Runtime::ClassBuilder<RefillCounterMgr>& builder)
{
    builder.Field("PaidInfoLoaded", &RefillCounterMgr::paidInfoLoaded);
    builder.Field("HasExpiry", &RefillCounterMgr::hasExpiry);
    builder.Field("RefreshRequested", &RefillCounterMgr::refreshRequested);
    builder.Field("CountBefore", &RefillCounterMgr::countBefore);
    builder.Field("Count", &RefillCounterMgr::count);
    builder.Field("CountMax", &RefillCounterMgr::countMax);
    builder.Field("BuysUsed", &RefillCounterMgr::buysUsed);
    builder.Field("BuysMax", &RefillCounterMgr::buysMax);
    builder.Field("BuyCost", &RefillCounterMgr::buyCost);
    builder.Field("NextRefill", &RefillCounterMgr::nextRefill);
}

void RegisterRefillCounterClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterPlayerVarClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<RefillCounterMgr, System::Object>(game, "", "RefillCounterMgr");
}
