/*
 * Keeps the player's progress along a chain of steps and builds the texts, rewards and list rows
 * that window 78 shows. LoadSteps picks rows from the step table and CollectVarIds notes the
 * variables they need. RequestProgressEntry then starts a run of replies: the progress entry, the
 * double variables, the pair variables, and at last RebuildAndShow. A failed reply ends the run
 * and leaves the earlier data in place. Window refreshes go through the static s_View, which may
 * be null, so it is tested before use.
 */
#include "game/features/stepchain/StepChainMgr.h"

#include "engine/core/Logging/LogAssert.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/framework/GameLog.h"
#include "game/framework/LoaderHolder.h"
#include "game/framework/TextUtil.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/stepchain/StepRow.h"
#include "game/features/stepchain/Window78Mgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <string>
#include <vector>

using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

namespace
{
// The UI manager, or null once it is gone (its one creation used).
UIMgr* LiveUIMgr()
{
    UIMgr* ui = UIMgr::get_Instance();
    return NuvraEngine::Object::op_Implicit(ui) ? ui : nullptr;
}

// A nonzero flag takes ShowWindow and zero takes OpenWindow, both with an empty argument array.
// Without a live UI manager the request is dropped.
void ShowOrOpen(int32_t window, int32_t flag)
{
    UIMgr* ui = LiveUIMgr();
    if (ui == nullptr)
        return;
    auto* none = System::ArrayOf<int32_t>::New(0);
    if (flag != 0)
        ui->ShowWindow(window, none);
    else
        ui->OpenWindow(window, none);
}

// Binds the member function F to this manager as a delegate of type D, the form in which
// PlayerVarMgr takes its reply callbacks.
template <class D, auto F>
D* ChainDelegate(StepChainMgr* mgr)
{
    return static_cast<D*>(System::Delegate::Of<F>(Runtime::ClassOf<D>(), mgr));
}

System::String* FormatWith(uint32_t textId, int32_t value)
{
    return System::StringFormatter::Format(TextUtil::GetText(textId), {Runtime::Box<int32_t>(value)});
}

// The step's entry of a tier row; null past its entries.
const TemplateLevelEntry* EntryAt(const TemplateLevelRow& row, int32_t index)
{
    // The returned pointer leads into the levels array, not into the row struct, so a caller may
    // pass a temporary row, as BuildCurrentStepDisplay does.
    if (row.levels == nullptr || index < 0 || index >= row.levels->GetLength())
        return nullptr;
    return &row.levels->Data()[index];
}

// A plain function for RequestEntryById; target is the manager that RequestProgressEntry passed
// along with it.
void OnEntryReply(System::Object* target, bool found, ActivityEntry* entry)
{
    static_cast<StepChainMgr*>(target)->OnProgressEntry(found, entry);
}

// In a step's record, reward slot i is read from entry 10 + i, so rewards[0] comes from entry 10.
constexpr int32_t kRewardEntry = 10;
// Entry 5 of the same record holds the title's text id in value2 and the count in value3.
constexpr int32_t kTitleEntry = 5;
} // namespace

void StepListRow::RegisterClass(Runtime::ClassBuilder<StepListRow>& builder)
{
    builder.Field("stepId", &StepListRow::stepId, Runtime::kFieldPublic);
    builder.Field("orderKey", &StepListRow::orderKey, Runtime::kFieldPublic);
    builder.Field("title", &StepListRow::title, Runtime::kFieldPublic);
    builder.Field("description", &StepListRow::description, Runtime::kFieldPublic);
    builder.Field("extraText", &StepListRow::extraText, Runtime::kFieldPublic);
    builder.Field("extraValue", &StepListRow::extraValue, Runtime::kFieldPublic);
    builder.Field("value", &StepListRow::value, Runtime::kFieldPublic);
    builder.Field("state", &StepListRow::state, Runtime::kFieldPublic);
    builder.Field("flags", &StepListRow::flags, Runtime::kFieldPublic);
}

// The containers exist from the start, so the methods use them without null tests. stepTable is
// not made here and stays subject to a null test in LoadSteps.
StepChainMgr::StepChainMgr()
{
    steps = Runtime::New<Dictionary<uint16_t, StepRow*>>();
    pairVars = Runtime::New<Dictionary<uint8_t, PairVarEntry>>();
    doubleVars = Runtime::New<Dictionary<uint8_t, DoubleVarEntry>>();
    listRows = Runtime::New<Dictionary<uint16_t, StepListRow*>>();
    pairVarIds = Runtime::New<List<uint8_t>>();
    doubleVarIds = Runtime::New<List<uint8_t>>();
    listView = Runtime::New<List<StepListRow*>>();
}

void StepChainMgr::SetWindow78Shown(int32_t flag)
{
    // Stored before the window call, so code that runs while the window opens already finds the
    // new flag.
    window78Flag = flag;
    ShowOrOpen(kWindow78, flag);
}

void StepChainMgr::OpenWindow77(int32_t flag)
{
    ShowOrOpen(kWindow77, flag);
}

int32_t StepChainMgr::GetListRowCount() const
{
    return listRows->GetCount();
}

int32_t StepChainMgr::GetStepRowCount() const
{
    return steps->GetCount();
}

bool StepChainMgr::TryGetListRow(int32_t index, StepListRow*& row) const
{
    // Cleared first, so a caller that ignores the result gets null for an index out of range and
    // not an old row.
    row = nullptr;
    if (index < 0 || index >= listView->GetCount())
        return false;
    row = listView->Get(index);
    return true;
}

void StepChainMgr::ShowUnavailableTip()
{
    System::String* text = System::String::NewUtf8("This is not open yet.");
    TextUtil::ShowTip(kUnavailableStyle, text);
    GameLog::Log(text);
}

// Runs the routine, then redraws window 78, and does neither while the window is not shown. The
// redraw does not wait for requests the routine sends; their replies refresh the window again
// through RebuildAndShow.
void StepChainMgr::RefreshWindow78(void (*routine)(StepChainMgr* mgr))
{
    if (s_View == nullptr || !s_View->IsWindow78Shown())
        return;
    routine(get_Instance());
    s_View->RefreshWindow78();
}

void StepChainMgr::RefreshWindow78Page()
{
    if (s_View != nullptr && s_View->IsWindow78Shown())
        s_View->RefreshWindow78Page();
}

void StepChainMgr::OnWindow77Event()
{
    if (s_View == nullptr || !s_View->IsWindow77Shown())
        return;
    // A request sent by this call is not waited for here. When the chain counts as finished the UI
    // goes back, and window 77 is refreshed in either case.
    EnsureLoaded();
    if (IsFinished() && s_View->IsWindow77Shown())
        if (UIMgr* ui = LiveUIMgr())
            ui->GoBack();
    s_View->RefreshWindow77();
}

void StepChainMgr::OnModeMessage(Packet& packet)
{
    PacketReader& body = packet.body;
    // Both bytes must be there before either is read; a shorter message changes nothing.
    if (body.Remaining() < 2)
        return;
    // Read and dropped to move the reader on to the mode byte. A body of 5, 1 turns the
    // alternative mode on, and 5, 0 turns it off.
    PacketCodec::ReadByte(body);
    get_Instance()->SetAltMode(PacketCodec::ReadByte(body) != 0);
}

void StepChainMgr::SetAltMode(bool mode)
{
    if (mode == altMode)
        return;
    // The mode is set first because the reply handlers and list builders read it. LoadSteps must
    // come before CollectVarIds, which walks the loaded steps, and the requests come last because
    // they use the collected ids.
    altMode = mode;
    LoadSteps();
    CollectVarIds();
    RequestProgressEntry();
    RefreshFromServer();
}

void StepChainMgr::OnCounterChanged()
{
    // RefreshFromServer can send variable requests even with window 78 closed, so the shown test
    // is made here. Window 88 is refreshed on every counter change.
    if (s_View != nullptr && s_View->IsWindow78Shown())
        RefreshFromServer();
    Window88Mgr::get_Instance()->Refresh();
}

TableFileLoad* StepChainMgr::TableLoad()
{
    return Runtime::New<TableFileLoad>(kTableName, &ReadTableFile, 0);
}

bool StepChainMgr::ReadTableFile(int32_t, const uint8_t* bytes, size_t length)
{
    auto* table = Runtime::New<StepTable>();
    // The new table replaces the held one only after it was read in full, so a refused file leaves
    // the earlier table in use.
    if (!table->ReadTable(bytes, length))
    {
        std::string line = kTableName;
        line += ": the table file is refused (";
        line += std::to_string(length);
        line += " bytes do not hold the rows its count names)";
        ReportEngineMessage(line.c_str(), 0, "", 0, kLogError);
        return false;
    }
    get_Instance()->SetStepTable(table);
    return true;
}

void StepChainMgr::Reset()
{
    // Set directly and not through SetAltMode, so a reset sends no request and refreshes no
    // window.
    altMode = false;
    steps->Clear();
    listRows->Clear();
    pairVarIds->Clear();
    doubleVarIds->Clear();
    pairVars->Clear();
    doubleVars->Clear();
    // Cleared along with listRows, since TryGetListRow reads its rows from this view and would
    // otherwise still hand out the old ones.
    listView->Clear();
}

void StepChainMgr::EnsureLoaded()
{
    // Until the player's chain flag is set, nothing is loaded and no request goes out.
    if (!PlayerDataMgr::get_Instance()->IsFlagSet(kChainFlag))
        return;
    if (!loaded)
    {
        LoadSteps();
        CollectVarIds();
        loaded = true;
    }
    // Sent on every call that gets past the flag, so callers also use this method to fetch fresh
    // progress.
    RequestProgressEntry();
}

void StepChainMgr::LoadSteps()
{
    // Cleared before the table test, so without a table the manager holds no steps.
    steps->Clear();
    if (stepTable == nullptr)
        return;
    std::vector<StepRow*> kept;
    for (int32_t i = 0; i < stepTable->GetCount(); ++i)
    {
        StepRow* row = stepTable->GetRow(i);
        if (row->edition == GetEdition() && row->marker == 1)
            kept.push_back(row);
    }
    // Steps go in by ascending orderKey, and a stable sort keeps table order among equal keys. The
    // list builders treat the last value of the dictionary as the chain's last step, so they
    // depend on this order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const StepRow* a, const StepRow* b) { return a->orderKey < b->orderKey; });
    for (StepRow* row : kept)
    {
        // The first row of a stepKey in sorted order wins. With rows of order and step key (30,
        // 2), (10, 1) and (40, 2), steps 1 and 2 are added and the row of order 40 is logged and
        // skipped.
        if (steps->ContainsKey(row->stepKey))
        {
            GameLog::LogError(System::StringFormatter::Format("step chain: step {0} listed twice",
                                                              {Runtime::Box<int32_t>(row->stepKey)}));
            continue;
        }
        steps->Add(row->stepKey, row);
    }
}

// Gathers the variable ids to request, without repeats, and drops the values held for the former
// ids. An id of 0 means no variable. Two variable steps with ids (3, 7) and (3, 0) give pair ids
// {3} and double ids {7}.
void StepChainMgr::CollectVarIds()
{
    pairVarIds->Clear();
    doubleVarIds->Clear();
    pairVars->Clear();
    doubleVars->Clear();
    for (StepRow* step : *steps->GetValues())
    {
        if (step->kind != StepRow::kVariableStep)
            continue;
        const uint8_t pair = step->GetVarId(0);
        if (pair != 0 && !pairVarIds->Contains(pair))
            pairVarIds->Add(pair);
        const uint8_t value = step->GetVarId(1);
        if (value != 0 && !doubleVarIds->Contains(value))
            doubleVarIds->Add(value);
    }
}

void StepChainMgr::RequestProgressEntry()
{
    // A missing record sends no request.
    FeatureSettingRecord setting;
    // When the record is missing, entryId and chainId keep their earlier values and hasSetting
    // tells that the lookup failed.
    hasSetting = FeatureSettingTables::TryGetFeatureSetting(kChainSettingId, setting);
    if (!hasSetting)
        return;
    settingEntryId = setting.progressEntryId;
    settingChainId = setting.chainId;
    entryId = settingEntryId;
    chainId = settingChainId;
    ActivityMgr::get_Instance()->RequestEntryById(entryId, &OnEntryReply, this);
}

void StepChainMgr::OnProgressEntry(bool ok, ActivityEntry* entry)
{
    if (!ok || entry == nullptr)
        return;
    entryByte = entry->IsAvailable(false) ? 1 : 0;
    System::ArrayOf<uint32_t>* values = entry->GetValues();
    // A null array or an index past its end reads as 0, so a short entry is no error.
    auto valueAt = [values](int32_t index) -> uint32_t {
        return values != nullptr && index < values->GetLength() ? values->Data()[index] : 0;
    };
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Value 0 names the counter, cut to 16 bits, and value 2 is the step count. With values {513,
    // 9, 12} and a 4 in the slot of counter 513, currentStep becomes 4 and stepCount 12; without
    // such a slot currentStep is 0.
    const int32_t slot = player->FindCounter(static_cast<uint16_t>(valueAt(0)));
    currentStep = slot >= 0 ? player->GetCounterSlot(slot).value : 0;
    stepCount = static_cast<int32_t>(valueAt(2));
    // In the alternative mode the step conditions are answered without reading variables, so there
    // is nothing to wait for and the rebuild runs at once.
    if (doubleVarIds->GetCount() == 0 || altMode)
        RebuildAndShow();
    else
        RequestVariables(false);
    GameLog::Log(System::StringFormatter::Format("step chain: entry {0}", {Runtime::Box<int32_t>(entryByte)}));
}

// Asks for the double variables; the flag picks the way the replies take. False leads through
// OnDoubleVars and OnPairVars to a rebuild. True leads through the ForRefresh pair to
// EnsureLoaded, which requests the progress entry again and so enters the first way.
void StepChainMgr::RequestVariables(bool refresh)
{
    auto* ids = System::ArrayOf<uint8_t>::New(doubleVarIds->GetCount());
    for (int32_t i = 0; i < ids->GetLength(); ++i)
        ids->Data()[i] = doubleVarIds->Get(i);
    PlayerVarMgr::get_Instance()->RequestManyOf4_130(
        ids, refresh ? ChainDelegate<DoubleVarCallback, &StepChainMgr::OnDoubleVarsForRefresh>(this)
                     : ChainDelegate<DoubleVarCallback, &StepChainMgr::OnDoubleVars>(this));
}

namespace
{
System::ArrayOf<uint8_t>* IdArray(List<uint8_t>* list)
{
    auto* ids = System::ArrayOf<uint8_t>::New(list->GetCount());
    for (int32_t i = 0; i < ids->GetLength(); ++i)
        ids->Data()[i] = list->Get(i);
    return ids;
}
} // namespace

void StepChainMgr::OnDoubleVars(bool ok, Dictionary<uint8_t, DoubleVarEntry>* vars)
{
    if (!ok || vars == nullptr)
        return;
    // The reply's dictionary is kept itself and not copied, so CollectVarIds and Reset later clear
    // that same object. The pair variables are requested only now, so both sets are in when
    // OnPairVars rebuilds.
    doubleVars = vars;
    PlayerVarMgr::get_Instance()->RequestManyOf4_106(IdArray(pairVarIds),
                                                     ChainDelegate<PairVarCallback, &StepChainMgr::OnPairVars>(this));
}

void StepChainMgr::OnPairVars(bool ok, Dictionary<uint8_t, PairVarEntry>* vars)
{
    if (!ok || vars == nullptr)
        return;
    pairVars = vars;
    RebuildAndShow();
}

void StepChainMgr::OnDoubleVarsForRefresh(bool ok, Dictionary<uint8_t, DoubleVarEntry>* vars)
{
    if (!ok || vars == nullptr)
        return;
    doubleVars = vars;
    PlayerVarMgr::get_Instance()->RequestManyOf4_106(
        IdArray(pairVarIds), ChainDelegate<PairVarCallback, &StepChainMgr::OnPairVarsForRefresh>(this));
}

void StepChainMgr::OnPairVarsForRefresh(bool ok, Dictionary<uint8_t, PairVarEntry>* vars)
{
    if (!ok || vars == nullptr)
        return;
    pairVars = vars;
    // Window 78 may have closed while the replies were under way; then the new values are kept but
    // no further request is sent.
    RefreshWindow78([](StepChainMgr* mgr) { mgr->EnsureLoaded(); });
}

void StepChainMgr::RefreshFromServer()
{
    // Without double variable ids this sends nothing: the display and list are rebuilt from the
    // data at hand, and only while window 78 is shown.
    if (doubleVarIds->GetCount() == 0)
        RefreshWindow78([](StepChainMgr* mgr) { mgr->Rebuild(); });
    else
        RequestVariables(true);
}

void StepChainMgr::Rebuild()
{
    BuildCurrentStepDisplay();
    RebuildList();
    UpdateMainScreenBadge();
}

void StepChainMgr::RebuildAndShow()
{
    Rebuild();
    // Window 78 filled its list as it showed, before the progress entry answered.
    if (s_View != nullptr && s_View->IsWindow78Shown())
        s_View->RefreshWindow78();
}

// Follows two records: the entry at currentStep in the chain's record names, in value3, the step's
// own record, which holds the title and rewards. A finished chain returns at once and keeps the
// display it had.
void StepChainMgr::BuildCurrentStepDisplay()
{
    if (IsFinished())
        return;
    DataMgr* data = DataMgr::get_Instance();
    const TemplateLevelEntry* chainEntry = EntryAt(data->GetTemplateLevels(chainId), currentStep);
    // A current step past the chain record's entries shows nothing new.
    if (chainEntry == nullptr)
        return;
    const TemplateLevelRow stepRecord = data->GetTemplateLevels(chainEntry->value3);
    for (int32_t i = 0; i < StepChainDisplay::kRewardCount; ++i)
    {
        const TemplateLevelEntry* entry = EntryAt(stepRecord, kRewardEntry + i);
        // Entries past the end are all missing, so the loop stops here, whereas an amount of 0
        // below passes over just that one entry.
        if (entry == nullptr)
            break;
        if (entry->value3 == 0)
            continue;
        const int32_t value = static_cast<int32_t>(entry->value1);
        StepReward& reward = display.rewards[i];
        // value1 is matched against the steps' orderKey and also fills the reward text. For value1
        // 20 and value3 5, the icon key is the stepKey of the step with orderKey 20 and the amount
        // is 5.
        reward.iconKey = FindRewardIcon(value);
        reward.text = FormatWith(entry->value2, value);
        reward.amount = entry->value3;
        // Preset to 0 so that a reward without an item record does not keep the flags of an
        // earlier step's reward.
        reward.flags = 0;
        ByteKeyItemRecord item;
        if (FeatureSettingTables::TryGetByteKeyItemRecord(reward.iconKey, item))
            reward.flags = item.GetFlags();
    }
    const TemplateLevelEntry* titleEntry = EntryAt(stepRecord, kTitleEntry);
    // Passes exactly when titleEntry is not null, since index 5 needs at least six entries. The
    // step number is taken from the chain's entry, not from the step's record.
    if (stepRecord.levels != nullptr && stepRecord.levels->GetLength() > kTitleEntry)
    {
        display.title = TextUtil::GetText(titleEntry->value2);
        display.stepNumber = chainEntry->value4;
        display.countText = FormatCountText(titleEntry->value3);
    }
}

// Order keys may repeat; the first matching step in the dictionary's order gives the key. kNoIcon
// stands for no match.
uint16_t StepChainMgr::FindRewardIcon(int32_t value) const
{
    for (StepRow* step : *steps->GetValues())
        if (step->orderKey == value)
            return step->stepKey;
    return kNoIcon;
}

System::String* StepChainMgr::FormatCountText(int32_t n)
{
    if (n == 0)
        return System::String::NewUtf8("None left");
    // N0 groups the digits and shows no decimals, so 1500 reads x1,500 where the culture groups
    // with commas.
    return System::StringFormatter::Format("x{0:N0}", {Runtime::Box<int32_t>(n)});
}

void StepChainMgr::RebuildList()
{
    // Once the current loader is done the list is built the alternative way (which builds only
    // in the alternative mode); until then the plain way.
    if (LoaderHolder::IsReady())
        BuildListAltMode();
    else
        BuildList();
}

StepListRow* StepChainMgr::MakeRow(const StepRow* step, bool last, bool described) const
{
    auto* row = Runtime::New<StepListRow>();
    row->stepId = step->stepKey;
    row->orderKey = step->orderKey;
    row->flags = step->GetFlags();
    // The title starts with the order key formatted in. An undescribed row replaces it with the
    // plain text, except in editions 3 and 4, which keep the formatted one.
    row->title = FormatWith(step->titleTextId, step->orderKey);
    if (described)
        row->description = DescribeStep(step, last);
    else
    {
        if (GetEdition() != 3 && GetEdition() != 4)
            row->title = TextUtil::GetText(step->titleTextId);
        row->description = TextUtil::GetText(step->GetTextId(0));
    }
    row->value = step->displayValue;
    row->state = GetStepState(step, last);
    return row;
}

// Takes over the freshly built dictionary and copies its rows into the indexed view, so that
// GetListRowCount and TryGetListRow agree. The caller must not go on changing the dictionary, or
// the two would drift apart.
void StepChainMgr::StoreList(Dictionary<uint16_t, StepListRow*>* built)
{
    listRows = built;
    listView->Clear();
    for (StepListRow* row : *listRows->GetValues())
        listView->Add(row);
}

void StepChainMgr::BuildList()
{
    auto* built = Runtime::New<Dictionary<uint16_t, StepListRow*>>();
    System::ArrayOf<StepRow*>* all = steps->GetValues();
    for (int32_t i = 0; i < all->GetLength(); ++i)
    {
        const StepRow* step = all->Data()[i];
        const bool last = i + 1 == all->GetLength();
        // A flag step is never described in this list, a variable step only once its condition is
        // met or its value is reached, and steps of other kinds always are.
        bool described = step->kind != StepRow::kFlagStep;
        if (step->kind == StepRow::kVariableStep)
            described = IsStepConditionMet(step) || IsStepValueReached(step);
        built->Set(step->stepKey, MakeRow(step, last, described));
    }
    StoreList(built);
}

void StepChainMgr::BuildListAltMode()
{
    // Outside the alternative mode the stored list stays as it is.
    if (!altMode)
        return;
    auto* built = Runtime::New<Dictionary<uint16_t, StepListRow*>>();
    System::ArrayOf<StepRow*>* all = steps->GetValues();
    for (int32_t i = 0; i < all->GetLength(); ++i)
    {
        const StepRow* step = all->Data()[i];
        built->Set(step->stepKey, MakeRow(step, i + 1 == all->GetLength(), true));
    }
    StoreList(built);
}

// Picks one of four texts: 0 and 1 while the chain is in progress, 2 and 3 otherwise, the first of
// each pair for a nonzero state. State 1 outside progress gives text 2 with the order key
// formatted in; state 0 gives text 3 as it stands.
System::String* StepChainMgr::DescribeStep(const StepRow* step, bool last) const
{
    if (altMode && step->kind != 0)
        return TextUtil::GetText(step->GetTextId(0));
    const bool done = GetStepState(step, last) != 0;
    if (IsInProgress())
        return done ? FormatWith(step->GetTextId(0), step->orderKey) : TextUtil::GetText(step->GetTextId(1));
    return done ? FormatWith(step->GetTextId(2), step->orderKey) : TextUtil::GetText(step->GetTextId(3));
}

// Gives 0 or 1. A flag or variable step is 0 only while its condition is met and its value is not
// reached: a pair value of 2 with a double value of 0 gives 0, but a double value of 5 or a pair
// value of 1 gives 1. In the other kinds, the last step and a step without a condition give 0, and
// the rest give 1 until their flag is set.
uint8_t StepChainMgr::GetStepState(const StepRow* step, bool last) const
{
    if (step->kind == StepRow::kFlagStep || step->kind == StepRow::kVariableStep)
        return IsStepConditionMet(step) ? (IsStepValueReached(step) ? 1 : 0) : 1;
    if (step->conditionId == 0 || last)
        return 0;
    return PlayerDataMgr::get_Instance()->IsFlagSet(step->conditionId) ? 0 : 1;
}

bool StepChainMgr::IsStepConditionMet(const StepRow* step) const
{
    // In the alternative mode and in edition 4 no condition counts as met, so GetStepState gives 1
    // for flag and variable steps there.
    if (altMode || GetEdition() == 4)
        return false;
    if (step->kind == StepRow::kFlagStep)
        return PlayerDataMgr::get_Instance()->IsFlagSet(step->conditionId);
    if (step->kind == StepRow::kVariableStep)
    {
        PairVarEntry entry{};
        // A variable that has not been received counts as not met.
        return pairVars->TryGetValue(step->GetVarId(0), entry) && entry.first >= 2;
    }
    return false;
}

bool StepChainMgr::IsStepValueReached(const StepRow* step) const
{
    // Flag steps have no value to reach, so for them GetStepState rests on the condition alone.
    if (altMode || step->kind != StepRow::kVariableStep)
        return false;
    DoubleVarEntry entry{};
    return doubleVars->TryGetValue(step->GetVarId(1), entry) && entry.value > 0;
}

void StepChainMgr::UpdateMainScreenBadge()
{
    if (s_View == nullptr || !s_View->IsMainScreenShown())
        return;
    // A closed feature passes false to the main screen even while the chain is in progress; the
    // log line below tells the progress alone.
    const bool open = !GameUtil::IsFeatureClosed(kFeature, false);
    s_View->SetMainScreenObjects(open && IsInProgress(), true);
    GameLog::Log(System::StringFormatter::Format("step chain: in progress {0}", {Runtime::Box<bool>(IsInProgress())}));
}

// These fields are listed without kFieldPublic, unlike those of StepListRow.
void StepChainMgr::RegisterClass(Runtime::ClassBuilder<StepChainMgr>& builder)
{
    builder.Field("entryByte", &StepChainMgr::entryByte);
    builder.Field("steps", &StepChainMgr::steps);
    builder.Field("pairVars", &StepChainMgr::pairVars);
    builder.Field("doubleVars", &StepChainMgr::doubleVars);
    builder.Field("listRows", &StepChainMgr::listRows);
    builder.Field("pairVarIds", &StepChainMgr::pairVarIds);
    builder.Field("doubleVarIds", &StepChainMgr::doubleVarIds);
    builder.Field("listView", &StepChainMgr::listView);
    builder.Field("hasSetting", &StepChainMgr::hasSetting);
    builder.Field("settingEntryId", &StepChainMgr::settingEntryId);
    builder.Field("settingChainId", &StepChainMgr::settingChainId);
    builder.Field("entryId", &StepChainMgr::entryId);
    builder.Field("chainId", &StepChainMgr::chainId);
    builder.Field("stepTable", &StepChainMgr::stepTable);
    builder.Field("window78Flag", &StepChainMgr::window78Flag);
    builder.Field("currentStep", &StepChainMgr::currentStep);
    builder.Field("stepCount", &StepChainMgr::stepCount);
    builder.Field("altMode", &StepChainMgr::altMode);
    builder.Field("loaded", &StepChainMgr::loaded);
}

void RegisterStepChainClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a second or nested call returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<StepChainMgr, System::Object>(game, "", "StepChainMgr");
    Runtime::RegisterClass<StepRow, System::Object>(game, "", "StepRow");
    Runtime::RegisterClass<StepTable, System::Object>(game, "", "StepTable");
    Runtime::RegisterClass<StepListRow, System::Object>(game, "", "StepListRow");
    Runtime::RegisterClass<Window78Mgr, System::Object>(game, "", "Window78Mgr");
    Runtime::RegisterClass<Window78Entry, System::Object>(game, "", "Window78Entry");
    Runtime::RegisterClass<Window78Target, System::Object>(game, "", "Window78Target");
}
