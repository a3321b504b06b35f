/*
 * Works out where two side-by-side rewards stand, keeps the second one's countdown going and sends
 * the player's claims. Init comes first, since the flags that mark a reward as claimed are read
 * from the definition it stores. Evaluate then runs a chain, timers before counters, and its last
 * link, OnCounters, is the one place that writes the option states; Tick and the claim methods
 * only read them. Nothing is drawn here: the page hears of changes through the hub's PageChanges
 * event. The page's character comes from a separate coroutine that works through the installed
 * hooks.
 */
#include "game/features/activities/DualRewardActivity.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/data/records/ModelRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace
{
// Shared by all features of this class and replaced whole by SetModelHooks. Members may be null:
// each call through one is preceded by a null check, which a new call must repeat.
DualRewardActivity::ModelHooks s_DualModelHooks{};

bool HasDualFlag(uint16_t flag)
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(flag);
}

int32_t DualResource1()
{
    return static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(1));
}

// A server time that is no date reads as the zero date (long past).
System::DateTime DualDateOf(double serverTime)
{
    try
    {
        return GameUtil::FromOADate(serverTime);
    }
    catch (System::Exception*)
    {
        // The zero date lies before the server's present, so OnCounters takes the countdown as
        // lapsed instead of an exception leaving the answer's callback.
        return System::DateTime{};
    }
}
} // namespace

void DualRewardActivity::SetModelHooks(const ModelHooks& hooks)
{
    s_DualModelHooks = hooks;
}

const DualRewardActivity::ModelHooks& DualRewardActivity::GetModelHooks()
{
    return s_DualModelHooks;
}

bool DualRewardActivity::ChoiceModelRoutine::MoveNext()
{
    current = nullptr;
    // Every call but the first ends here: after the wait state is 1, after an early end or Dispose
    // it is -1.
    if (state != 0)
    {
        state = -1;
        inner = nullptr;
        return false;
    }
    // Marked as ended before the checks, so each early return below leaves a finished routine;
    // only the successful path puts 1 in its place.
    state = -1;
    const auto slotTransform = Window88Mgr::GetView().modelSlotTransform;
    NuvraEngine::Transform* parent = slotTransform != nullptr ? slotTransform(kWindowModelSlot) : nullptr;
    if (s_DualModelHooks.show == nullptr || owner == nullptr || !NuvraEngine::Object::op_Implicit(parent))
        return false;
    modelId = DataMgr::get_Instance()->GetModel(kModelRow).id;
    inner = s_DualModelHooks.show(kShownSlot, parent, modelId, owner);
    if (inner == nullptr)
        return false;
    current = CoroutineMgr::StartAndWait(inner);
    state = 1;
    return true;
}

void DualRewardActivity::ChoiceModelRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void DualRewardActivity::ChoiceModelRoutine::Dispose()
{
    state = -1;
    current = nullptr;
    inner = nullptr;
}

void DualRewardActivity::ChoiceModelRoutine::RegisterClass(Runtime::ClassBuilder<ChoiceModelRoutine>& builder)
{
    builder.template Implements<System::Collections::IEnumerator>();
    builder.template Implements<System::IDisposable>();
    builder.Field("current", &ChoiceModelRoutine::current);
    builder.Field("state", &ChoiceModelRoutine::state);
    builder.Field("modelId", &ChoiceModelRoutine::modelId);
    builder.Field("inner", &ChoiceModelRoutine::inner);
    builder.Field("owner", &ChoiceModelRoutine::owner);
    builder.Method<&ChoiceModelRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ChoiceModelRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ChoiceModelRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ChoiceModelRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void DualRewardActivity::OnModelLoaded(int32_t slot, NuvraEngine::GameObject* model)
{
    if (!NuvraEngine::Object::op_Implicit(model))
        return;
    NuvraEngine::Transform* transform = model->get_transform();
    transform->set_localScale(NuvraEngine::Vector3{kModelScale, kModelScale, kModelScale});
    transform->set_localPosition(NuvraEngine::Vector3{kModelPosition[0], kModelPosition[1], kModelPosition[2]});
    transform->set_localEulerAngles(NuvraEngine::Vector3{kModelEuler[0], kModelEuler[1], kModelEuler[2]});
    if (s_DualModelHooks.playState != nullptr)
        s_DualModelHooks.playState(slot, kModelState);
}

void DualRewardActivity::Close()
{
    waitingData = false;
    if (s_DualModelHooks.hideAll != nullptr)
        s_DualModelHooks.hideAll();
}

void DualRewardActivity::Init(Window88Entry* value)
{
    state = 1;
    entry = value;
    if (value != nullptr && value->activity != nullptr)
        def = value->activity->GetDef();
    BuildRows();
}

// Two passes with the same filter, since the array's length is fixed when it is created: the first
// counts, the second copies. The two conditions must stay exact opposites, or the fill would run
// past the count or leave blank rows. Example: group 4 rows of kinds 1, 3, 1 with keys 7, 9, 12
// give three rows, rowKeys[1] = 7 and rowKeys[3] = 9, while rowKeys[2] stays 255.
void DualRewardActivity::BuildRows()
{
    System::ArrayOf<PreviewRow>* table = PreviewRowTable::get_Instance()->GetRows();
    int32_t kept = 0;
    for (int32_t i = 0; table != nullptr && i < table->GetLength(); ++i)
    {
        const PreviewRow& row = table->At(i);
        if (row.group == kRowGroup && row.kind >= 1 && row.kind <= 3)
            ++kept;
    }
    rows = System::ArrayOf<PreviewRow>::New(kept);
    // Cleared first because only an empty key is filled below; without this a rebuild would keep
    // the earlier keys.
    for (uint8_t& key : rowKeys)
        key = kNoRow;
    kept = 0;
    for (int32_t i = 0; table != nullptr && i < table->GetLength(); ++i)
    {
        const PreviewRow& row = table->At(i);
        // The range 1 to 3 also keeps rowKeys[row.kind] within its four entries; index 0 stays
        // unused.
        if (row.group != kRowGroup || row.kind < 1 || row.kind > 3)
            continue;
        rows->At(kept++) = row;
        if (rowKeys[row.kind] == kNoRow)
            rowKeys[row.kind] = row.key;
    }
}

// The pointer leads into rows, so it must not be kept across a BuildRows, which puts a new array
// there.
const PreviewRow* DualRewardActivity::FindRow(int32_t kind) const
{
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
        if (rows->At(i).kind == kind)
            return &rows->At(i);
    return nullptr;
}

System::String* DualRewardActivity::RowText(int32_t kind) const
{
    const PreviewRow* row = FindRow(kind);
    return row != nullptr && row->text != nullptr ? row->text : TextUtil::GetEmptyText();
}

uint16_t DualRewardActivity::RowNumber(int32_t kind) const
{
    const PreviewRow* row = FindRow(kind);
    return row != nullptr ? row->number : 0;
}

uint8_t DualRewardActivity::RowKey(int32_t kind) const
{
    return kind >= 1 && kind <= 3 ? rowKeys[kind] : kNoRow;
}

namespace
{
constexpr uint8_t kDualTimerIds[2] = {1, 2};
constexpr uint8_t kDualCounterIds[2] = {115, 116};
constexpr uint8_t kDualSecondTimer = 2;
constexpr uint8_t kDualUnlockCounter = 116;

System::ArrayOf<uint8_t>* DualIds(const uint8_t (&ids)[2])
{
    auto* array = System::ArrayOf<uint8_t>::New(2);
    array->At(0) = ids[0];
    array->At(1) = ids[1];
    return array;
}

// The hub evaluates the kind again and redraws its current one.
void ReevaluateDualInHub(DualRewardActivity*)
{
    if (!Window88Mgr::HasInstance())
        return;
    Window88Mgr* hub = Window88Mgr::get_Instance();
    hub->RefreshEntry(DualRewardActivity::kKind);
    hub->ShowCurrentTab();
}
} // namespace

// First link of the chain: the counters are asked for from OnTimerVars and not here, so that
// OnCounters judges the countdown by the end time that has just arrived.
void DualRewardActivity::Evaluate()
{
    PlayerVarMgr::get_Instance()->RequestManyOf4_130(
        DualIds(kDualTimerIds), static_cast<DoubleVarCallback*>(System::Delegate::Of<&DualRewardActivity::OnTimerVars>(
                                    Runtime::ClassOf<DoubleVarCallback>(), this)));
}

void DualRewardActivity::OnTimerVars(bool ok, DoubleVarEntries* timers)
{
    if (!ok || timers == nullptr)
        return;
    DoubleVarEntry second{};
    timers->TryGetValue(kDualSecondTimer, second);
    OnTimers(second.value);
    PlayerVarMgr::get_Instance()->RequestManyOf4_106(
        DualIds(kDualCounterIds), static_cast<PairVarCallback*>(System::Delegate::Of<&DualRewardActivity::OnCounterVars>(
                                      Runtime::ClassOf<PairVarCallback>(), this)));
}

void DualRewardActivity::OnCounterVars(bool ok, PairVarEntries* counters)
{
    if (!ok || counters == nullptr)
        return;
    PairVarEntry unlock{};
    counters->TryGetValue(kDualUnlockCounter, unlock);
    // Rebuilds the counter from its two bytes: first 5 and second 3 give 0x0305 = 773, of which
    // OnCounters keeps the upper byte, an unlock count of 3.
    OnCounters(static_cast<uint32_t>(unlock.first) | static_cast<uint32_t>(unlock.second) << 8);
}

void DualRewardActivity::OnTimers(double value)
{
    secondTime = value;
    secondEnd = DualDateOf(value);
}

// Settles both options in one go from the counter, the player's flags, the server's clock and
// secondTime, so OnTimers has to run before it. Either reward being claimable raises state to 2.
void DualRewardActivity::OnCounters(uint32_t counter116)
{
    unlockCount = static_cast<uint8_t>(counter116 >> 8);
    if (HasDualFlag(kFirstFlag))
    {
        if (HasDualFlag(def.ValueAt(2)))
            options[0] = kClaimed;
        else
        {
            options[0] = kClaimable;
            state = 2;
        }
    }
    else
        options[0] = kLocked;
    // A count above 0 decides alone: the timer is not looked at, and secondLapsed keeps its last
    // value.
    if (unlockCount != 0)
    {
        if (HasDualFlag(def.ValueAt(3)))
            options[1] = kClaimed;
        else
        {
            options[1] = kClaimable;
            state = 2;
        }
    }
    else
    {
        secondEnd = DualDateOf(secondTime);
        // The comparison is strict, so an end equal to the server's now still counts as running.
        // Without a kind 3 row the reward is locked whatever the time.
        secondLapsed = RowKey(3) == kNoRow || secondEnd < DataMgr::get_Instance()->GetServerNow();
        options[1] = secondLapsed ? kLocked : kRunning;
    }
    waitingData = false;
}

void DualRewardActivity::Countdown()
{
    System::String* shownTime = nullptr;
    if (options[1] == kRunning)
    {
        const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
        System::String* timeText = nullptr;
        // A passed end counts as 0 days, so a negative span never reaches the days text. With 2
        // days 5 hours left this gives 2 and the days text; 20 hours give 0 and the clock text.
        const int32_t days = secondEnd < now ? 0 : secondEnd.Subtract(now).GetDays();
        if (days == 0)
            timeText = GameUtil::FormatRemaining(now, secondEnd);
        else
        {
            auto* args = System::ArrayOf<System::Object*>::New(1);
            args->At(0) = Runtime::Box(days);
            timeText = TextUtil::GetFormattedText(kDaysText, args);
        }
        if (secondEnd < now)
        {
            // Set before the call, not after: the answers can arrive within it, and OnCounters
            // clears the flag. The other order would set it again with no answer to come, and Tick
            // would stay silent. It also keeps Tick from asking again every frame.
            waitingData = true;
            (s_Reevaluate != nullptr ? s_Reevaluate : &ReevaluateDualInHub)(this);
        }
        shownTime = System::String::Concat(TextUtil::GetText(kTimeLeftText), timeText);
    }
    Window88Mgr* hub = Window88Mgr::get_Instance();
    if (!hub->HasLoadedView())
        return;
    Window88PageChange change{Window88PageChange::What::DualCountdown, shownTime};
    change.dual = this;
    hub->PageChanges().Fire(change);
}

void DualRewardActivity::Tick()
{
    if (waitingData)
        return;
    Countdown();
    Window88Mgr* hub = Window88Mgr::get_Instance();
    // options is read after Countdown, since an evaluation begun there may already have changed
    // it.
    if (!hub->HasLoadedView() || (options[1] != kClaimable && options[1] != kClaimed))
        return;
    System::String* count = System::String::NewUtf8((std::string(kUnlockSeparator) + std::to_string(unlockCount)).c_str());
    Window88PageChange change{Window88PageChange::What::DualUnlockCount,
                              System::String::Concat(System::String::Concat(TextUtil::GetText(kUnlockText), TextUtil::GetText(kDaysText)),
                                                     count)};
    change.dual = this;
    hub->PageChanges().Fire(change);
}

void DualRewardActivity::Show()
{
    Window88Mgr* hub = Window88Mgr::get_Instance();
    if (!hub->HasLoadedView())
        return;
    Window88PageChange change{Window88PageChange::What::DualShown};
    change.dual = this;
    hub->PageChanges().Fire(change);
}

void DualRewardActivity::StartChoiceModel()
{
    CoroutineMgr::StartRoutine(Runtime::New<ChoiceModelRoutine>(this));
}

// True says only that the request was handed over. The option keeps its state until an evaluation
// reads the claimed flag, so the result must not be taken as a granted reward.
bool DualRewardActivity::SendChoice(uint8_t choice)
{
    auto* body = System::ArrayOf<uint8_t>::New(1);
    body->At(0) = choice;
    ActivityMgr::get_Instance()->SendMsg15_4(def.id, body, 0, 1);
    return true;
}

void DualRewardActivity::OpenPreview(int32_t kind) const
{
    ValuePreviewMgr::ShowRow(RowKey(kind));
}

bool DualRewardActivity::ClaimFirst()
{
    // Noted before the request goes out, so that OnClaimed can subtract it: 500 before and 620
    // after the claim give 120.
    balanceBefore = DualResource1();
    if (options[0] == kClaimable)
        return SendChoice(0);
    if (options[0] == kLocked)
        OpenPreview(1);
    return false;
}

bool DualRewardActivity::ClaimSecond()
{
    balanceBefore = DualResource1();
    // The byte sent is the option's index, 1 here and 0 in ClaimFirst, whereas the preview goes by
    // row kind: 3 while running, 2 while locked.
    switch (options[1])
    {
    case kClaimable: return SendChoice(1);
    case kRunning: OpenPreview(3); return false;
    case kLocked: OpenPreview(2); return false;
    default: return false;
    }
}

int32_t DualRewardActivity::OnClaimed() const
{
    return DualResource1() - balanceBefore;
}

void DualRewardActivity::RegisterClass(Runtime::ClassBuilder<DualRewardActivity>& builder)
{
    builder.Field("state", &DualRewardActivity::state);
    builder.Field("entry", &DualRewardActivity::entry);
    builder.Field("def", &DualRewardActivity::def);
    builder.Field("secondTime", &DualRewardActivity::secondTime);
    builder.Field("secondEnd", &DualRewardActivity::secondEnd);
    builder.Field("unlockCount", &DualRewardActivity::unlockCount);
    builder.Field("secondLapsed", &DualRewardActivity::secondLapsed);
    builder.Field("waitingData", &DualRewardActivity::waitingData);
    builder.Field("rows", &DualRewardActivity::rows);
    builder.Field("balanceBefore", &DualRewardActivity::balanceBefore);
}
