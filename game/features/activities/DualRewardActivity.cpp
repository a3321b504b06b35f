#include "game/features/activities/DualRewardActivity.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/data/records/ModelRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/activities/Window88Mgr.h"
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
        return System::DateTime{};
    }
}
template <void (DualRewardActivity::*Press)()>
NuvraEngine::Events::EngineAction* DualAction(DualRewardActivity* target)
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Press>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), target));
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
    if (state != 0)
    {
        state = -1;
        inner = nullptr;
        return false;
    }
    state = -1;
    ActivityWindow* window = ActivityWindow::GetLoaded();
    NuvraEngine::Transform* parent = window != nullptr ? window->GetModelSlotTransform(kWindowModelSlot) : nullptr;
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
    for (uint8_t& key : rowKeys)
        key = kNoRow;
    kept = 0;
    for (int32_t i = 0; table != nullptr && i < table->GetLength(); ++i)
    {
        const PreviewRow& row = table->At(i);
        if (row.group != kRowGroup || row.kind < 1 || row.kind > 3)
            continue;
        rows->At(kept++) = row;
        if (rowKeys[row.kind] == kNoRow)
            rowKeys[row.kind] = row.key;
    }
}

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

void DualRewardActivity::SetRow(int32_t kind, uint8_t key)
{
    if (kind >= 1 && kind <= 3)
        rowKeys[kind] = key;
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
    OnCounters(static_cast<uint32_t>(unlock.first) | static_cast<uint32_t>(unlock.second) << 8);
}

void DualRewardActivity::OnTimers(double value)
{
    secondTime = value;
    secondEnd = DualDateOf(value);
}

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
        secondLapsed = RowKey(3) == kNoRow || secondEnd < DataMgr::get_Instance()->GetServerNow();
        options[1] = secondLapsed ? kLocked : kRunning;
    }
    waitingData = false;
}

void DualRewardActivity::Countdown()
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    if (options[1] == kRunning)
    {
        const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
        System::String* timeText = nullptr;
        const int32_t days = secondEnd < now ? 0 : secondEnd.Subtract(now).GetDays();
        if (days == 0)
            timeText = GameUtil::FormatRemaining(now, secondEnd);
        else
        {
            auto* args = System::ArrayOf<System::Object*>::New(1);
            args->At(0) = Runtime::Box(days);
            timeText = TextUtil::GetText(kDaysText, args);
        }
        if (secondEnd < now)
        {
            waitingData = true;
            (s_Reevaluate != nullptr ? s_Reevaluate : &ReevaluateDualInHub)(this);
        }
        if (window != nullptr)
            window->SetText(14, System::String::Concat(TextUtil::GetText(kTimeLeftText), timeText));
    }
    if (window == nullptr)
        return;
    window->SetTextStyle(14, 20, 3, 0.5f);
    window->SetTextColor(14, ActivityWindow::ColorOf(247, 242, 83, 255));
    window->SetTextActive(14, options[1] == kRunning);
}

void DualRewardActivity::Tick()
{
    if (waitingData)
        return;
    Countdown();
    ActivityWindow* window = ActivityWindow::GetLoaded();
    if (window == nullptr || (options[1] != kClaimable && options[1] != kClaimed))
        return;
    System::String* count = System::String::NewUtf8((std::string(kUnlockSeparator) + std::to_string(unlockCount)).c_str());
    window->SetText(6, System::String::Concat(System::String::Concat(TextUtil::GetText(kUnlockText), TextUtil::GetText(kDaysText)),
                                              count));
    window->SetTextStyle(6, 18, 4);
    window->SetTextColor(6, ActivityWindow::ColorOf(255, 81, 81, 255));
    window->SetTextOutline(6, true);
}

void DualRewardActivity::Show()
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    if (window == nullptr)
        return;
    window->SetModelSlotEnabled(kWindowModelSlot, false);
    CoroutineMgr::StartRoutine(Runtime::New<ChoiceModelRoutine>(this));
    using Color = NuvraEngine::Color;
    const Color rose = ActivityWindow::ColorOf(230, 172, 200, 180);
    const Color roseSolid = ActivityWindow::ColorOf(230, 172, 200, 255);
    const Color cream = Color{1.0f, 251.113f / 255.0f, 210 / 255.0f, 1.0f};
    const Color pale = ActivityWindow::ColorOf(255, 232, 193, 255);
    const Color label = ActivityWindow::ColorOf(255, 250, 184, 255);
    static constexpr float kCornerY[4] = {180.0f, 0.0f, 0.0f, 180.0f};
    for (int32_t i = 0; i < 4; ++i)
        window->SetImageColor(4 + i, rose);
    for (int32_t i = 0; i < 4; ++i)
        window->SetImageEuler(4 + i, 0.0f, kCornerY[i], 180.0f);
    window->SetImageColor(8, roseSolid);
    window->SetImageColor(9, roseSolid);
    window->SetImageColor(10, cream);
    window->SetImageColor(11, roseSolid);
    window->SetImageColor(12, roseSolid);
    window->SetImageColor(13, cream);
    const Color dark = Color{39.375f / 255.0f, 19.688f / 255.0f, 28.774f / 255.0f, 1.0f};
    window->SetImageColor(14, dark);
    window->SetImageColor(15, dark);
    const auto labelText = [this](uint32_t textId, int32_t kind) {
        return System::String::Concat(TextUtil::GetText(textId),
                                      System::String::NewUtf8(std::to_string(RowNumber(kind)).c_str()));
    };
    window->SetTextStyle(3, 24, 1, 0.5f);
    window->SetTextColor(3, pale);
    window->SetTextStyle(11, 20, 3, 1.0f);
    window->SetTextColor(11, label);
    window->SetText(11, labelText(kFirstLabelText, 1));
    window->SetSlotFrame(1, 3);
    window->SetTextStyle(4, 24, 1, 0.5f);
    window->SetTextColor(4, pale);
    window->SetTextStyle(12, 20, 3, 1.0f);
    window->SetTextColor(12, label);
    window->SetText(12, labelText(kSecondLabelText, 2));
    window->SetSlotFrame(2, 2);
    ShowHeader();
    ShowFirst();
    ShowSecond();
}

void DualRewardActivity::ShowHeader()
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    const bool running = options[0] == kRunning || options[1] == kRunning;
    window->SetText(15, TextUtil::GetText(running ? kRunningHeaderText : kHeaderText));
    window->SetTextStyle(15, 20, 3, 1.0f);
    window->SetTextColor(15, ActivityWindow::ColorOf(80, 80, 80, 255));
}

void DualRewardActivity::ShowFirst()
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    window->SetTextStyle(16, 22, 1);
    window->SetImageRotation(22, 3, 40.0f);
    window->SetImageActive(22, options[0] == kLocked);
    window->SetImageActive(20, false);
    window->SetTextActive(13, false);
    if (options[0] == kLocked || options[0] == kRunning)
    {
        window->SetText(5, options[0] == kLocked ? RowText(1) : TextUtil::GetEmptyText());
        window->SetTextStyle(5, 24, 4);
        window->SetTextColor(5, ActivityWindow::ColorOf(162, 228, 97, 255));
        window->SetTextOutline(5, true);
        ShowMarkers(27, options[0] == kLocked ? FindRow(1) : nullptr);
    }
    else
        ShowMarkers(27, nullptr);
    ShowButton(1, options[0], DualAction<&DualRewardActivity::PressFirst>(this));
    if (options[0] != kLocked)
    {
        window->SetText(5, TextUtil::GetText(kClaimedText));
        window->SetTextStyle(5, 24, 4);
        window->SetTextColor(5, ActivityWindow::ColorOf(255, 81, 81, 255));
        window->SetTextOutline(5, true);
    }
}

void DualRewardActivity::ShowSecond()
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    window->SetTextStyle(17, 22, 1);
    window->SetImageRotation(23, 3, 40.0f);
    window->SetImageActive(23, options[1] == kLocked || options[1] == kRunning);
    window->SetTextStyle(2, 24, 1);
    window->SetTextColor(2, ActivityWindow::ColorOf(255, 39, 39, 255));
    window->SetTextAngle(2, 3, -15.0f);
    window->SetImageActive(21, options[1] == kRunning);
    Countdown();
    if (options[1] == kLocked || options[1] == kRunning)
    {
        const int32_t kind = options[1] == kLocked ? 2 : 3;
        window->SetText(6, RowText(kind));
        window->SetTextStyle(6, 24, 4);
        window->SetTextColor(6, ActivityWindow::ColorOf(162, 228, 97, 255));
        window->SetTextOutline(6, true);
        ShowMarkers(24, FindRow(kind));
    }
    else
        ShowMarkers(24, nullptr);
    ShowButton(2, options[1], DualAction<&DualRewardActivity::PressSecond>(this));
}

void DualRewardActivity::ShowMarkers(int32_t first, const PreviewRow* row)
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    int32_t shown = 0;
    for (int32_t i = 0; i < 3; ++i)
        shown += row != nullptr && row->values[i] != 0 ? 1 : 0;
    static constexpr float kPlaces[4][3] = {{0, 0, 0}, {0, 0, 0}, {-29, 29, 0}, {-40, 0, 40}};
    int32_t at = 0;
    for (int32_t i = 0; i < 3; ++i)
    {
        const bool on = row != nullptr && row->values[i] != 0;
        window->SetImageActive(first + i, on);
        if (on)
            window->SetImagePosition(first + i, kPlaces[shown][at++], 0.0f);
    }
}

void DualRewardActivity::ShowButton(int32_t button, int32_t option, NuvraEngine::Events::EngineAction* click)
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    const bool claimable = option == kClaimable;
    const bool claimed = option == kClaimed;
    window->SetButtonSprite(button, System::String::NewUtf8(claimable ? kClaimSprite
                                                            : claimed ? ActivityWindow::kDisabledButtonSprite
                                                                      : ActivityWindow::kEnabledButtonSprite));
    window->SetButtonText(button, TextUtil::GetText(claimable ? kClaimLabel : claimed ? kClaimedLabel : kPreviewLabel));
    window->SetButtonClick(button, click);
}

bool DualRewardActivity::SendChoice(uint8_t choice)
{
    auto* body = System::ArrayOf<uint8_t>::New(1);
    body->At(0) = choice;
    ActivityMgr::get_Instance()->SendMsg15_4(def.id, body, 0, 1);
    return true;
}

void DualRewardActivity::OpenPreview(int32_t kind) const
{
    if (s_Preview != nullptr)
        s_Preview(RowKey(kind));
}

bool DualRewardActivity::ClaimFirst()
{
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
