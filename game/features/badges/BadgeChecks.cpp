/*
 * Each check turns a question about one feature into the inherited result. Some ask a manager
 * singleton or a test in the shared BadgeSources table on the spot; those of them that answer end
 * in BadgeCheck::Check, which has to come after result is set. The two variable checks keep the
 * callback, send a request and finish in OnReply. BadgeCheck20000 also waits for a reply, but
 * keeps the entry it gets and reads it again at later calls.
 */
#include "game/features/badges/BadgeChecks.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/refill/RefillCounterMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// The table is built at first use, so features can install their tests in any order during
// start-up. Until then its pointers are null, which is why the checks test a pointer before they
// call it.
BadgeSources& Sources()
{
    static BadgeSources sources;
    return sources;
}

bool Group19(int32_t kind)
{
    const BadgeSources& sources = Sources();
    return sources.group19StateTest != nullptr && sources.group19StateTest(kind);
}
} // namespace

// Replaces the whole table. A caller that wants to add one test has to start from a copy of Get(),
// or the tests installed earlier are lost.
void BadgeSources::Install(const BadgeSources& sources)
{
    Sources() = sources;
}

const BadgeSources& BadgeSources::Get()
{
    return Sources();
}

void BadgeSources::InstallOwnSources()
{
    BadgeSources sources = Get();
    // The lambda captures nothing, which lets it convert to a plain function pointer; it fetches
    // the manager at each call instead of holding on to an instance.
    sources.group19StateTest = [](int32_t kind) { return TimedActivityMgr::get_Instance()->HasNotice(kind); };
    Install(sources);
}

void BadgeCheck1000::Check(BadgeCheckCallback* callback)
{
    result = RefillCounterMgr::get_Instance()->GetCount() != 0;
}

void FeatureNoticeBadgeCheck::Check(BadgeCheckCallback* callback)
{
    const BadgeSources& sources = Sources();
    result = sources.featureNoticeTest != nullptr && sources.featureNoticeTest(featureId);
}

void FeatureNoticeBadgeCheck::RegisterClass(Runtime::ClassBuilder<FeatureNoticeBadgeCheck>& builder)
{
    builder.Field("featureId", &FeatureNoticeBadgeCheck::featureId);
}

void BadgeCheck3000::Check(BadgeCheckCallback* callback)
{
    const BadgeSources& sources = Sources();
    // Index 0 is a real find: it gives value 0 and result true, and only 255 gives false. Without
    // a source value goes back to 255, so no index from an earlier Check survives.
    value = sources.firstUsablePickEntry != nullptr ? sources.firstUsablePickEntry() : kNone;
    result = value != kNone;
}

void BadgeCheck3000::RegisterClass(Runtime::ClassBuilder<BadgeCheck3000>& builder)
{
    builder.Field("Value", &BadgeCheck3000::value);
}

void BadgeCheck5000::Check(BadgeCheckCallback* callback)
{
    const BadgeSources& sources = Sources();
    result = sources.anyEntryWithFreePart != nullptr && sources.anyEntryWithFreePart();
}

// The answers flag decides both whether the callback is answered and how many kinds are tested.
// With kind 4 and answers true it asks 4, then 5, then 6 and stops at the first that holds; with
// kind 2 and answers false it asks about 2 alone.
void Group19BadgeCheck::Check(BadgeCheckCallback* callback)
{
    if (!answers)
    {
        result = Group19(kind);
        return;
    }
    result = Group19(kind) || Group19(kind + 1) || Group19(kind + 2);
    BadgeCheck::Check(callback);
}

void BadgeCheck10000::Check(BadgeCheckCallback* callback)
{
    // Without the group-4 feature there is no state to act on.
    const BadgeSources& sources = Sources();
    // State bytes 0 and 2 both give true; 1 is the single value that turns the badge off.
    result = sources.group4StateByte != nullptr && sources.group4StateByte() != 1;
}

void BadgeCheck18000::Check(BadgeCheckCallback* callback)
{
    const BadgeSources& sources = Sources();
    result = sources.timedEntryOpenTest != nullptr && sources.timedEntryOpenTest();
    BadgeCheck::Check(callback);
}

// Availability is asked anew at each Check, so result can change while the kept entry stays the
// same.
void BadgeCheck20000::Check(BadgeCheckCallback* callback)
{
    if (!requested)
    {
        // Set before the request goes out, so that neither a later tick nor a Check made while the
        // request is running asks a second time.
        requested = true;
        ActivityMgr::get_Instance()->RequestEntryById(kEntryId, &BadgeCheck20000::OnEntry, this);
    }
    // A badge check never shows the locked tip.
    result = loaded && entry != nullptr && entry->IsAvailable(false);
    BadgeCheck::Check(callback);
}

// Static, so the check comes back as target, the this that was passed with the request. A reply
// with a null entry still counts as loaded, but leaves result false.
void BadgeCheck20000::OnEntry(System::Object* target, bool found, ActivityEntry* entry)
{
    auto* self = static_cast<BadgeCheck20000*>(target);
    if (!found)
        return;
    self->loaded = true;
    self->entry = entry;
    // Computed here too, so that readers of result need not wait for the next periodic Check. No
    // callback is called from here.
    self->result = entry != nullptr && entry->IsAvailable(false);
}

void BadgeCheck20000::RegisterClass(Runtime::ClassBuilder<BadgeCheck20000>& builder)
{
    builder.Field("entry", &BadgeCheck20000::entry);
    builder.Field("requested", &BadgeCheck20000::requested);
    builder.Field("loaded", &BadgeCheck20000::loaded);
}

void BadgeCheck17000::Check(BadgeCheckCallback* callback)
{
    result = TimedGiftMgr::get_Instance()->ActivityFlagTest();
    BadgeCheck::Check(callback);
}

void BadgeCheck22000::Check(BadgeCheckCallback* callback)
{
    const BadgeSources& sources = Sources();
    result = sources.anyAvailableTest != nullptr && sources.anyAvailableTest();
    BadgeCheck::Check(callback);
}

void BadgeCheck13000_73::Check(BadgeCheckCallback* callback)
{
    // Stored before the request, because the store can answer inside the call, and OnReply would
    // then find no callback.
    pendingCallback = callback;
    auto* reply = static_cast<ShortVarCallback*>(
        System::Delegate::Of<&BadgeCheck13000_73::OnReply>(Runtime::ClassOf<ShortVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_114(kVariable, reply);
}

void BadgeCheck13000_73::OnReply(bool ok, ShortVarEntries* entries)
{
    ShortVarEntry entry{};
    // Evaluated left to right, so a failed reply, null entries or an absent key gives false before
    // the value is compared. Value 0 gives false, 1 gives true.
    result = ok && entries != nullptr && entries->TryGetValue(kVariable, entry) && entry.value > 0;
    BadgeCheckCallback* callback = pendingCallback;
    // Cleared before the call: a callback that runs Check again stores a new pending callback,
    // which clearing afterwards would wipe out.
    pendingCallback = nullptr;
    if (callback != nullptr)
        callback->Invoke(result);
}

void BadgeCheck13000_73::RegisterClass(Runtime::ClassBuilder<BadgeCheck13000_73>& builder)
{
    builder.Field("pendingCallback", &BadgeCheck13000_73::pendingCallback);
}

void PairGoalBadgeCheck::Check(BadgeCheckCallback* callback)
{
    pendingCallback = callback;
    auto* reply = static_cast<PairVarCallback*>(
        System::Delegate::Of<&PairGoalBadgeCheck::OnReply>(Runtime::ClassOf<PairVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(variable, reply);
}

void PairGoalBadgeCheck::OnReply(bool ok, PairVarEntries* entries)
{
    // Asked when the reply arrives, not when Check sends the request, so the gate's state at that
    // moment decides.
    if (IsBlocked())
        result = false;
    else
    {
        PairVarEntry entry{};
        // The comparison is strict: a pair of 3 and 5 gives true, 5 and 5 gives false.
        result = ok && entries != nullptr && entries->TryGetValue(variable, entry) && entry.first < entry.second;
    }
    BadgeCheckCallback* callback = pendingCallback;
    pendingCallback = nullptr;
    if (callback != nullptr)
        callback->Invoke(result);
}

void PairGoalBadgeCheck::RegisterClass(Runtime::ClassBuilder<PairGoalBadgeCheck>& builder)
{
    builder.Field("variable", &PairGoalBadgeCheck::variable);
    builder.Field("pendingCallback", &PairGoalBadgeCheck::pendingCallback);
}

bool BadgeCheck12000_16::IsBlocked() const
{
    // Feature 28 closed: its bit of the player's feature-open bits is clear.
    return !PlayerDataMgr::IsBitSet(PlayerDataMgr::get_Instance()->GetFeatureFlags(), kGateFeature);
}

void BadgeCheck19000::Check(BadgeCheckCallback* callback)
{
    result = CharacterSlotMgr::get_Instance()->AnyWaiting();
    BadgeCheck::Check(callback);
}
