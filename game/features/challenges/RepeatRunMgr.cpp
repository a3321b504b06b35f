/*
 * Decides whether a run record may be run, once or several times, and sends the request to the
 * server. Run and RunOnce test the record's flags first, then the shared checks on the refill
 * counter, the requested count and the bag; a failed check has already started its own follow-up,
 * so nothing more is sent. Dialog answers come back through delegates and lead to other windows.
 * The refresh functions at the end tell the stage windows to update by firing change events, with
 * optional outside steps run in between.
 */
#include "game/features/challenges/RepeatRunMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/StageRules.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/refill/RefillCounterMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

namespace
{
bool HasFlag(uint16_t flag) { return PlayerDataMgr::get_Instance()->IsFlagSet(flag); }

void ShowTip(uint32_t id) { TextUtil::ShowTip(RepeatRunMgr::kTipStyle, TextUtil::GetText(id)); }

// Binds a member function, fixed at compile time, to its target. The cast relies on the delegate
// being created with DialogCallback's own class.
template <auto Method>
DialogCallback* RunDialogAction(RepeatRunMgr* target)
{
    return static_cast<DialogCallback*>(System::Delegate::Of<Method>(Runtime::ClassOf<DialogCallback>(), target));
}
} // namespace

void RunRecord::RegisterClass(Runtime::ClassBuilder<RunRecord>& builder)
{
    builder.Field("id", &RunRecord::id);
    builder.Field("cost", &RunRecord::cost);
    builder.Field("gateFlag", &RunRecord::gateFlag);
    builder.Field("flagA", &RunRecord::flagA);
    builder.Field("flagB", &RunRecord::flagB);
    builder.Field("flagC", &RunRecord::flagC);
}

void SingleRunMgr::Run(uint32_t id)
{
    recordId = id;
    PacketCodec::WriteUInt32(id);
    NetClient::Send(kGroup, kRunSubtype, true);
}

void SingleRunMgr::RegisterClass(Runtime::ClassBuilder<SingleRunMgr>& builder)
{
    builder.Field("recordId", &SingleRunMgr::recordId);
}

RepeatRunMgr::RepeatRunMgr() : records(Runtime::New<System::Collections::Generic::Dictionary<uint32_t, RunRecord>>()) {}

// Replaces the whole table: records missing from rows are gone afterwards, and a null array leaves
// it empty.
void RepeatRunMgr::SetRecords(System::ArrayOf<RunRecord>* rows)
{
    records->Clear();
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
        records->Set(rows->At(i).id, rows->At(i));
}

// An unknown id raises no warning here, so callers that must tell a missing record from a real one
// ask HasRecord first.
RunRecord RepeatRunMgr::GetRecord(uint32_t id) const
{
    RunRecord record;
    records->TryGetValue(id, record);
    return record;
}

bool RepeatRunMgr::HasRecord(uint32_t id) const
{
    if (records->ContainsKey(id))
        return true;
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(("No run record " + std::to_string(id)).c_str()));
    return false;
}

bool RepeatRunMgr::IsUnlocked(uint32_t id) const
{
    return HasRecord(id) && HasFlag(GetRecord(id).flagA);
}

bool RepeatRunMgr::IsGateOpen(uint32_t id) const
{
    if (!HasRecord(id))
        return false;
    const uint16_t gate = GetRecord(id).gateFlag;
    // A gate flag of 0 means the record has no gate and counts as open.
    return gate == 0 || HasFlag(gate);
}

bool RepeatRunMgr::MeetsPrerequisites(const RunRecord& record)
{
    return HasFlag(record.flagA) && HasFlag(record.flagB) && HasFlag(record.flagC);
}

bool RepeatRunMgr::CanRepeat(const RunRecord& record)
{
    return MeetsPrerequisites(record) &&
           PlayerDataMgr::IsBitSet(PlayerDataMgr::get_Instance()->GetFeatureFlags(), kRepeatFeature);
}

bool RepeatRunMgr::HasEnoughAmount(const RunRecord& record)
{
    return RefillCounterMgr::get_Instance()->GetCount() >= record.cost;
}

// As many as possible (255): what the counter affords, at most 10. At least what it affords:
// exactly that, not capped. Fewer: the request, at most 10. Nothing when it affords no run.
int32_t RepeatRunMgr::ClampRunCount(const RunRecord& record, int32_t requested)
{
    // A cost of 0 gives 0 runs instead of a division by zero. Otherwise the division rounds down:
    // 50 held at a cost of 6 affords 8.
    const int32_t affordable = record.cost == 0 ? 0 : RefillCounterMgr::get_Instance()->GetCount() / record.cost;
    // Tested before the ordinary comparison, which would treat 255 as a plain large request: with
    // 12 affordable it would return 12, while this branch returns 10.
    if (requested == kAsManyAsPossible)
        return std::min(affordable, kRunCap);
    if (affordable < 1)
        return 0;
    if (requested >= affordable)
        return affordable;
    return std::min(requested, kRunCap);
}

// True means the caller may send its runs. False is more than a refusal, because each failing
// branch has already acted: it starts the refill, sends a single run or opens the full-bag dialog.
// The order matters, as only the first failing check acts.
bool RepeatRunMgr::PassesRunChecks(System::Object* caller, const RunRecord& record, int32_t requested)
{
    if (!HasEnoughAmount(record))
    {
        RefillCounterMgr::UseOrBuy();
        return false;
    }
    // Zero or less selects the single run, which goes out through SingleRunMgr. This comes ahead
    // of the bag check, so a full bag does not hold it back here.
    if (requested <= 0)
    {
        SingleRunMgr::get_Instance()->Run(record.id);
        return false;
    }
    if (BagMgr::get_Instance()->IsFull())
    {
        ShowFullDialog(caller);
        return false;
    }
    return true;
}

bool RepeatRunMgr::HasUnclaimedTier()
{
    const DataMgr* data = DataMgr::get_Instance();
    // The table is tested first, so the answer is false while there is no chapter stage table.
    return data->GetChapterStageTable() != nullptr && StageRules::HasUnclaimedChapterReward(*data);
}

void RepeatRunMgr::Run(System::Object* caller, const RunRecord& record, int32_t requested)
{
    if (!MeetsPrerequisites(record))
    {
        ShowTip(kPrerequisiteText);
        return;
    }
    // The prerequisites hold at this point, so a false answer can only come from the missing
    // repeat feature bit. The dialog therefore offers ways to unlock it, with button values 1 and
    // 2 as GoToUnlockWindow tests them.
    if (!CanRepeat(record))
    {
        DialogCallback* choice = RunDialogAction<&RepeatRunMgr::OnUnlockChoice>(this);
        PromptMgr::get_Instance()->ShowThreeButtonDialog(
            TextUtil::GetText(kUnlockTitle), TextUtil::GetText(kUnlockText), nullptr, 0, choice, 1,
            TextUtil::GetText(kUnlockLabel1), choice, 2, TextUtil::GetText(kUnlockLabel2), kDialogStyle);
        return;
    }
    if (!PassesRunChecks(caller, record, requested))
        return;
    const int32_t count = ClampRunCount(record, requested);
    SendRuns(record, count);
    // The tip accompanies the runs and does not replace them: 9 requested with 4 affordable sends
    // 4, then shows it.
    if (count < requested)
        ShowTip(kFewerRunsText);
}

// The requested number only steers the checks: a positive one sends exactly one run, zero or less
// takes the single-run path. The repeat feature bit is not needed here, unlike in Run.
void RepeatRunMgr::RunOnce(System::Object* caller, const RunRecord& record, int32_t requested)
{
    if (!MeetsPrerequisites(record))
    {
        ShowTip(kPrerequisiteText);
        return;
    }
    if (PassesRunChecks(caller, record, requested))
        SendRuns(record, 1);
}

// Not a pure query: it can open a dialog or send a single run, as the checks do. The prerequisite
// flags are not tested.
bool RepeatRunMgr::CheckRun(System::Object* caller, const RunRecord& record, int32_t requested)
{
    return PassesRunChecks(caller, record, requested);
}

void RepeatRunMgr::SendRuns(const RunRecord& record, int32_t count)
{
    // The body is the id, then the count as one byte. It has to be written before Send, which is
    // given only the message's group and subtype.
    PacketCodec::WriteUInt32(record.id);
    PacketCodec::WriteByte(static_cast<uint8_t>(count));
    NetClient::Send(kGroup, kRunsSubtype, true);
}

void RepeatRunMgr::SendSubRequest(uint32_t recordId, uint8_t value)
{
    PacketCodec::WriteUInt32(recordId);
    PacketCodec::WriteByte(value);
    NetClient::Send(kGroup, kSubSubtype, true);
}

void RepeatRunMgr::ShowFullDialog(System::Object*)
{
    // Both buttons share one callback and are told apart by their value, which is also the number
    // of the window they lead to.
    DialogCallback* choice = RunDialogAction<&RepeatRunMgr::OnFullChoice>(this);
    PromptMgr::get_Instance()->ShowThreeButtonDialog(
        TextUtil::GetText(kFullTitle), TextUtil::GetText(kFullText), nullptr, 0, choice, kPickWindow,
        TextUtil::GetText(kFullLabel18), choice, 71, TextUtil::GetText(kFullLabel71), kDialogStyle);
}

void RepeatRunMgr::OnFullChoice(System::Object*, int32_t choice)
{
    // Any value other than kPickWindow, not just 71, takes the second branch.
    if (choice == kPickWindow)
        GoToWindow18();
    else
        GoToWindow71();
}

void RepeatRunMgr::GoToWindow18()
{
    if (UIMgr* ui = UIMgr::get_Instance())
        ui->ShowWindow(kPickWindow, nullptr);
}

void RepeatRunMgr::GoToWindow71()
{
    BagMgr::OpenWindow71ForKind(Window71Mode::Features);
}

void RepeatRunMgr::GoToUnlockWindow(int32_t choice)
{
    UIMgr* ui = UIMgr::get_Instance();
    if (ui == nullptr)
        return;
    // Choices other than 1 and 2 open nothing. Window A gets a one-element argument array holding
    // 0, window B gets no arguments.
    if (choice == 2)
        ui->OpenWindow(kUnlockWindowB, nullptr);
    else if (choice == 1)
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = 0;
        ui->OpenWindow(kUnlockWindowA, args);
    }
}

void RepeatRunMgr::RegisterClass(Runtime::ClassBuilder<RepeatRunMgr>& builder)
{
    builder.Field("records", &RepeatRunMgr::records);
    builder.Field("selected", &RepeatRunMgr::selected);
}

namespace
{
// Both stay null until SetOtherWindowSteps is called, and a null step is skipped.
void (*s_BeforeDetailStep)() = nullptr;
void (*s_AfterDetailStep)() = nullptr;
} // namespace

void RepeatRunMgr::SetOtherWindowSteps(void (*beforeDetail)(), void (*afterDetail)())
{
    s_BeforeDetailStep = beforeDetail;
    s_AfterDetailStep = afterDetail;
}

// The order is fixed: outside step, stage detail, outside step, stage map. The events carry true
// here and false in the two single-window refreshes, which lets listeners tell a full refresh from
// a narrow one.
void RepeatRunMgr::RefreshWindows()
{
    if (s_BeforeDetailStep != nullptr)
        s_BeforeDetailStep();
    if (HasInstance())
        get_Instance()->detailChanges.Fire(StageDetailChange{true});
    if (s_AfterDetailStep != nullptr)
        s_AfterDetailStep();
    // Asked again because the steps and listeners above run other code in between. Without a
    // manager the event is dropped.
    if (HasInstance())
        get_Instance()->mapChanges.Fire(StageMapChange{true});
}

void RepeatRunMgr::RefreshStageMapList()
{
    if (HasInstance())
        get_Instance()->mapChanges.Fire(StageMapChange{false});
}

void RepeatRunMgr::RefreshStageDetail()
{
    if (HasInstance())
        get_Instance()->detailChanges.Fire(StageDetailChange{false});
}

void RegisterRepeatRunClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a repeated call returns early and no class is registered twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<RunRecord>(game, "", "RunRecord");
    Runtime::RegisterClass<SingleRunMgr, System::Object>(game, "", "SingleRunMgr");
    Runtime::RegisterClass<RepeatRunMgr, System::Object>(game, "", "RepeatRunMgr");
}

void InstallStageWindowSteps()
{
    // The functions are matched by position: all windows, map list, detail. They share one
    // signature, so a swapped pair would still compile and refresh the wrong window.
    PlayerFlagHandlers::SetStageWindowSteps(
        {&RepeatRunMgr::RefreshWindows, &RepeatRunMgr::RefreshStageMapList, &RepeatRunMgr::RefreshStageDetail});
}
