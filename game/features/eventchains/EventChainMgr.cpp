/*
 * Builds chains of steps from the category-ten rows of the timed event table and keeps them by
 * chain number. OnInit builds the chains before it asks for their counters, because the reply is
 * handed only to chains that exist. Whether a step is done is not stored in the step but read from
 * PlayerDataMgr's flags, which a finished reset clears and an incoming chain-done packet sets;
 * both then fire changes. Starts and claims go out as packets, while a reset passes through
 * PaidActionMgr and a confirmation dialog.
 */
#include "game/features/eventchains/EventChainMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <vector>

namespace
{
bool HasFlag(uint16_t flag) { return PlayerDataMgr::get_Instance()->IsFlagSet(flag); }

// The chain counters' pair variables, chains 1 to 5.
constexpr uint8_t kFirstCounterKey = 52;
// With the first key at 52, the five chains use keys 52 to 56.
constexpr int32_t kChainCount = 5;
// A formation member without a unit.
constexpr uint8_t kEmptyMember = 255;
} // namespace

EventChainStep* EventChainStep::FromRecord(const TimedEventRecord& record)
{
    auto* step = Runtime::New<EventChainStep>();
    // A row of another category keeps id 0, which BuildChains takes as the sign to drop the step.
    step->id = record.category == kChainCategory ? record.id : 0;
    step->category = record.category;
    // The row's kind packs both numbers, the last decimal digit being the step: kind 23 is chain
    // 2, step 3.
    step->chainNo = static_cast<uint8_t>(record.kind / 10);
    step->stepNo = static_cast<uint8_t>(record.kind % 10);
    step->titleTextId = record.titleTextId;
    step->descTextId = record.descTextId;
    step->chainTextId = record.chainTextId;
    step->rewardId = record.rewardId;
    step->actionValue = record.actionValue;
    step->value38 = record.value15;
    step->minLevel = record.minLevel;
    step->dailyLimit = record.dailyLimit;
    step->counterKey = record.counterKey;
    step->conditionType = record.memberConditionType;
    step->conditionValue = record.memberConditionValue;
    step->requiredFlagA = record.requiredFlagA;
    step->doneFlag = record.doneFlag;
    step->chainDoneFlag = record.chainDoneFlag;
    step->hintTextId = record.hintTextId;
    step->requiredFlagB = record.requiredFlagB;
    step->clientFilter = record.clientFilter;
    return step;
}

System::String* EventChainStep::GetTitle() const { return TextUtil::GetText(titleTextId); }
System::String* EventChainStep::GetDescription() const { return TextUtil::GetText(descTextId); }
System::String* EventChainStep::GetChainText() const { return TextUtil::GetText(chainTextId); }
System::String* EventChainStep::GetHint() const { return TextUtil::GetText(hintTextId); }
// A flag number of 0 means that the row sets no requirement, so the flag store is not asked.
bool EventChainStep::IsFlagAMet() const { return requiredFlagA == 0 || HasFlag(requiredFlagA); }
bool EventChainStep::IsFlagBMet() const { return requiredFlagB == 0 || HasFlag(requiredFlagB); }
bool EventChainStep::IsDone() const { return HasFlag(doneFlag); }

// A level equal to minLevel is enough. The daily limit and the member condition take no part in
// this answer.
bool EventChainStep::IsAvailable() const
{
    return PlayerDataMgr::get_Instance()->GetLevel() >= minLevel && IsFlagAMet() && IsFlagBMet() && !IsDone();
}

bool EventChainStep::CharacterMeetsCondition(const CharacterRow& row, uint8_t type, uint8_t value)
{
    switch (type)
    {
    case 1: return row.grade == value;
    case 2: return row.classKind == value;
    case 3: return row.typeKind == value;
    // A type outside 1 to 3 accepts any character.
    default: return true;
    }
}

// True as soon as one member fits. A step without a condition (type 0) gives false here, although
// CharacterMeetsCondition would accept type 0, so a caller must not read false as a failed
// condition without looking at conditionType.
bool EventChainStep::MembersMeetCondition() const
{
    if (conditionType == 0)
        return false;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const DataMgr* data = DataMgr::get_Instance();
    const int32_t formation = player->GetCurrentFormationIndex();
    // Starts at 1, so entry 0 of the formation is not tested.
    for (int32_t member = 1; member < PlayerDataMgr::kFormationSize; ++member)
    {
        // The low byte of the entry is the unit's slot: 0x0203 gives slot 3, while 0x00FF gives
        // 255 and is skipped before the unit row is read.
        const uint8_t slot = static_cast<uint8_t>(player->GetFormationEntry(formation, member) & 0xFF);
        if (slot == kEmptyMember)
            continue;
        const uint16_t characterId = player->GetUnitRow(slot).dataId;
        // Without a character table a default row is compared instead of asking for the character.
        const CharacterRow row = data->GetCharacterTable() != nullptr ? data->GetCharacter(characterId) : CharacterRow{};
        if (CharacterMeetsCondition(row, conditionType, conditionValue))
            return true;
    }
    return false;
}

// The item ids are gathered first because the array needs its final length when it is made.
// Entries with id 0 are left out, so ids 7, 0, 9 give two icons. A reward that is not found gives
// an empty array, not null.
System::ArrayOf<NuvraEngine::Sprite*>* EventChainStep::GetRewardIcons() const
{
    RewardRecord reward{};
    std::vector<uint16_t> items;
    if (DataMgr::get_Instance()->GetRewardRecord(static_cast<uint16_t>(rewardId), reward) && reward.entries != nullptr)
        for (const QuestRewardEntry& entry : *reward.entries)
            if (entry.wordA != 0)
                items.push_back(entry.wordA);
    auto* icons = System::ArrayOf<NuvraEngine::Sprite*>::New(static_cast<int32_t>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        icons->At(static_cast<int32_t>(i)) = GameUtil::GetItemIconSprite(items[i]);
    return icons;
}

void EventChainStep::RegisterClass(Runtime::ClassBuilder<EventChainStep>& builder)
{
    builder.Field("id", &EventChainStep::id, Runtime::kFieldPublic);
    builder.Field("chainNo", &EventChainStep::chainNo, Runtime::kFieldPublic);
    builder.Field("stepNo", &EventChainStep::stepNo, Runtime::kFieldPublic);
    builder.Field("doneFlag", &EventChainStep::doneFlag, Runtime::kFieldPublic);
}

EventChain::EventChain(uint8_t number)
    : steps(Runtime::New<Steps>()), chainNo(number), counterKey(CounterKeyOf(number))
{
}

// Chain 1 gives 52 and chain 5 gives 56; a number outside 1 to 5 gives 0.
uint8_t EventChain::CounterKeyOf(uint8_t chainNumber)
{
    return chainNumber >= 1 && chainNumber <= kChainCount ? static_cast<uint8_t>(kFirstCounterKey + chainNumber - 1) : 0;
}

void EventChain::AddStep(EventChainStep* step)
{
    steps->Add(step);
}

void EventChain::SetCounter(uint8_t c0, uint8_t c1, uint8_t c2)
{
    counter[0] = c0;
    counter[1] = c1;
    counter[2] = c2;
}

// Takes the last step by its place in the list, not by the highest stepNo, so the answer depends
// on the order of the steps. An empty chain gives 0, which IsFinished treats as no flag.
uint16_t EventChain::GetLastDoneFlag() const
{
    return steps->GetCount() == 0 ? 0 : steps->Get(steps->GetCount() - 1)->chainDoneFlag;
}

uint32_t EventChain::GetFirstId() const { return steps->GetCount() == 0 ? 0 : steps->Get(0)->id; }
uint16_t EventChain::GetFirstValue38() const { return steps->GetCount() == 0 ? 0 : steps->Get(0)->value38; }
bool EventChain::IsFirstFlagBMet() const { return steps->GetCount() != 0 && steps->Get(0)->IsFlagBMet(); }

System::String* EventChain::GetFirstChainText() const
{
    return steps->GetCount() == 0 ? TextUtil::GetEmptyText() : steps->Get(0)->GetChainText();
}

// Sorts a copy and refills the same list object, so references to the list stay valid. Steps 3, 1,
// 2 become 1, 2, 3, and steps with equal numbers keep their earlier order.
void EventChain::SortSteps()
{
    std::vector<EventChainStep*> sorted;
    for (int32_t i = 0; i < steps->GetCount(); ++i)
        sorted.push_back(steps->Get(i));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const EventChainStep* a, const EventChainStep* b) { return a->stepNo < b->stepNo; });
    steps->Clear();
    for (EventChainStep* step : sorted)
        steps->Add(step);
}

// Writes the doneFlag of each step, which IsDone and IsAvailable read; IsFinished goes by
// chainDoneFlag instead.
void EventChain::ClearDoneFlags()
{
    for (int32_t i = 0; i < steps->GetCount(); ++i)
        PlayerDataMgr::get_Instance()->SetFlag(steps->Get(i)->doneFlag, false);
}

void EventChain::SetDoneFlags()
{
    for (int32_t i = 0; i < steps->GetCount(); ++i)
        PlayerDataMgr::get_Instance()->SetFlag(steps->Get(i)->doneFlag, true);
}

// Asks for this chain's variable alone. The counter keeps its old bytes until OnCounter receives
// the reply.
void EventChain::FetchCounter()
{
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(
        counterKey,
        static_cast<PairVarCallback*>(System::Delegate::Of<&EventChain::OnCounter>(Runtime::ClassOf<PairVarCallback>(), this)));
}

// Serves both the single request and the manager's request for all chains, so it picks out its own
// key and ignores the rest. A failed reply or a missing key leaves the counter unchanged.
void EventChain::OnCounter(bool ok, PairVarEntries* values)
{
    PairVarEntry entry{};
    // A pair variable carries two value bytes: the counter's c1 and c2 (c0 is the key).
    if (ok && values != nullptr && values->TryGetValue(counterKey, entry))
        SetCounter(entry.id, entry.first, entry.second);
}

// Flag 0 covers an empty chain as well as a last step without a flag; neither counts as finished.
bool EventChain::IsFinished() const
{
    const uint16_t flag = GetLastDoneFlag();
    return flag != 0 && HasFlag(flag);
}

bool EventChain::AnyAvailable() const
{
    for (int32_t i = 0; i < steps->GetCount(); ++i)
        if (steps->Get(i)->IsAvailable())
            return true;
    return false;
}

EventChainStep* EventChain::FindStep(uint8_t stepNumber) const
{
    for (int32_t i = 0; i < steps->GetCount(); ++i)
        if (steps->Get(i)->stepNo == stepNumber)
            return steps->Get(i);
    return nullptr;
}

// Gives the first step in list order that is not done. With steps 1 and 2 of three done that is
// step 3, and with all three done it is step 3 again, so a result does not prove that work is
// left. Only an empty chain gives null.
EventChainStep* EventChain::GetCurrentStep() const
{
    for (int32_t i = 0; i < steps->GetCount(); ++i)
        if (!steps->Get(i)->IsDone())
            return steps->Get(i);
    return steps->GetCount() == 0 ? nullptr : steps->Get(steps->GetCount() - 1);
}

void EventChain::RegisterClass(Runtime::ClassBuilder<EventChain>& builder)
{
    builder.Field("steps", &EventChain::steps);
    builder.Field("chainNo", &EventChain::chainNo);
    builder.Field("counterKey", &EventChain::counterKey);
}

EventChainMgr::EventChainMgr() : chains(Runtime::New<Chains>()) {}

// BuildChains works on whole rows, so each id is first turned into its table record. With no ids
// no chain is built, yet the counters are still requested.
void EventChainMgr::OnInit()
{
    TimedActivityMgr::IdList* ids = TimedActivityMgr::get_Instance()->GetCategoryTenIds();
    const TimedEventTable* table = TimedEventTable::get_Instance();
    auto* rows = System::ArrayOf<TimedEventRecord>::New(ids->GetCount());
    for (int32_t i = 0; i < ids->GetCount(); ++i)
        rows->At(i) = table->GetRecord(ids->Get(i));
    BuildChains(rows);
    FetchCounters();
}

// Adds to the chains already present, so a second call with the same rows would append their steps
// again. A null array is accepted and adds nothing.
void EventChainMgr::BuildChains(System::ArrayOf<TimedEventRecord>* categoryTenRows)
{
    for (int32_t i = 0; categoryTenRows != nullptr && i < categoryTenRows->GetLength(); ++i)
    {
        EventChainStep* step = EventChainStep::FromRecord(categoryTenRows->At(i));
        if (step->id == 0)
            continue;
        EventChain* chain = GetChain(step->chainNo);
        // The chain is made at its first step, so the rows of one chain need not stand together.
        if (chain == nullptr)
        {
            chain = Runtime::New<EventChain>(step->chainNo);
            chains->Set(step->chainNo, chain);
        }
        chain->AddStep(step);
    }
}

EventChain* EventChainMgr::GetChain(uint16_t number) const
{
    EventChain* chain = nullptr;
    return chains->TryGetValue(number, chain) ? chain : nullptr;
}

// Asks for all five keys in one request, whichever chains were built.
void EventChainMgr::FetchCounters()
{
    auto* keys = System::ArrayOf<uint8_t>::New(kChainCount);
    for (int32_t i = 0; i < kChainCount; ++i)
        keys->At(i) = static_cast<uint8_t>(kFirstCounterKey + i);
    PlayerVarMgr::get_Instance()->RequestManyOf4_106(
        keys, static_cast<PairVarCallback*>(
                  System::Delegate::Of<&EventChainMgr::OnCounters>(Runtime::ClassOf<PairVarCallback>(), this)));
}

void EventChainMgr::OnCounters(bool ok, PairVarEntries* values)
{
    if (!ok || values == nullptr)
        return;
    System::ArrayOf<uint16_t>* numbers = chains->GetKeys();
    // Each chain gets the whole reply and finds its own value in it.
    for (int32_t i = 0; i < numbers->GetLength(); ++i)
        GetChain(numbers->At(i))->OnCounter(true, values);
}

bool EventChainMgr::AnyChainAvailable() const
{
    System::ArrayOf<uint16_t>* numbers = chains->GetKeys();
    for (int32_t i = 0; i < numbers->GetLength(); ++i)
        if (GetChain(numbers->At(i))->AnyAvailable())
            return true;
    return false;
}

// Looks at the step recorded by the last StartStep. Chain number 0 means that none is recorded,
// and a chain or step that is not found also gives false.
bool EventChainMgr::HasPendingStepAction() const
{
    EventChain* chain = currentChainNo == 0 ? nullptr : GetChain(currentChainNo);
    EventChainStep* step = chain == nullptr ? nullptr : chain->FindStep(currentStepNo);
    return step != nullptr && step->actionValue != 0;
}

void EventChainMgr::StartCurrentStep()
{
    // The test looks at the step started last, but the step sent is the chain's current one. If
    // step 1 was started and its flag has been set since, step 2 goes out. GetChain cannot give
    // null here, as the test has just found a step in that chain.
    if (HasPendingStepAction())
        StartStep(GetChain(currentChainNo)->GetCurrentStep());
}

// Null is accepted and sends nothing, which covers an empty chain's current step. Chain and step
// are recorded before sending, so that HasPendingStepAction can find them later.
void EventChainMgr::StartStep(const EventChainStep* step)
{
    if (step == nullptr)
        return;
    currentChainNo = step->chainNo;
    currentStepNo = step->stepNo;
    // The id is written before Send, which itself is given only the group, the subtype and a
    // switch.
    PacketCodec::WriteUInt32(step->id);
    NetClient::Send(kGroup, kStartSubtype, true);
}

// Sends the id alone; neither the step's flags nor the recorded current step change here.
void EventChainMgr::Claim(uint32_t id)
{
    PacketCodec::WriteUInt32(id);
    NetClient::Send(kGroup, kClaimSubtype, true);
}

// Opens the reset: OnResetActionKnown shows the price, ConfirmReset performs the action and
// OnResetPerformed clears the flags. Both values are stored because the first reply carries only a
// result and ids. A second call before that reply replaces them.
void EventChainMgr::AskReset(int32_t actionId, uint16_t argument)
{
    pendingArgument = argument;
    resetActionId = actionId;
    auto* known = static_cast<IdsCallback*>(
        System::Delegate::Of<&EventChainMgr::OnResetActionKnown>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(actionId, known, false, 0);
}

void EventChainMgr::OnResetActionKnown(bool ok, System::ArrayOf<int32_t>* ids)
{
    // A failed or empty reply ends the reset without a dialog, and nothing has been performed by
    // then.
    if (!ok || ids == nullptr || ids->GetLength() == 0)
        return;
    const int32_t cost = PaidActionMgr::get_Instance()->GetCostAmount(ids->At(0));
    System::String* text = System::StringFormatter::Format(TextUtil::GetText(kResetText), {Runtime::Box<int32_t>(cost)});
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&EventChainMgr::ConfirmReset>(Runtime::ClassOf<DialogCallback>(), this));
    // pendingArgument travels with the confirm callback and comes back as ConfirmReset's argument.
    // The other callback is null, so only confirming leads on to the paid action.
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kResetTitle), text, nullptr, 0, nullptr, 0,
                                                     TextUtil::GetText(kResetCancelLabel), confirm, pendingArgument,
                                                     TextUtil::GetText(kResetConfirmLabel), kDialogStyle);
}

void EventChainMgr::ConfirmReset(System::Object*, int32_t argument)
{
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&EventChainMgr::OnResetPerformed>(Runtime::ClassOf<ActionCallback>(), this));
    // The cast back to 16 bits loses nothing, since the value began as AskReset's uint16_t
    // argument. The action id comes from the field, not from the dialog.
    PaidActionMgr::get_Instance()->Perform(resetActionId, done, static_cast<uint16_t>(argument));
}

void EventChainMgr::OnResetPerformed(bool ok, int32_t actionId)
{
    if (!ok)
        return;
    // The action's value B is used as the chain number. The flags are cleared before changes
    // fires, so listeners already read the new state; it fires even when no chain has that number.
    if (EventChain* chain = GetChain(static_cast<uint16_t>(PaidActionMgr::get_Instance()->GetValueB(actionId))))
        chain->ClearDoneFlags();
    changes.Fire(EventChainChange{});
}

// The body needs three bytes: one status byte and a two-byte chain number. The length is tested
// first, so a shorter body is not read at all, and a status other than 1 ends before the chain
// number is read.
void EventChainMgr::OnChainDone(PacketReader& body)
{
    if (body.Remaining() < 3 || PacketCodec::ReadByte(body) != 1)
        return;
    if (EventChain* chain = GetChain(PacketCodec::ReadUInt16(body)))
        chain->SetDoneFlags();
    changes.Fire(EventChainChange{});
}

void EventChainMgr::RegisterClass(Runtime::ClassBuilder<EventChainMgr>& builder)
{
    builder.Field("chains", &EventChainMgr::chains);
    builder.Field("resetActionId", &EventChainMgr::resetActionId);
    builder.Field("pendingArgument", &EventChainMgr::pendingArgument);
    builder.Field("currentChainNo", &EventChainMgr::currentChainNo);
    builder.Field("currentStepNo", &EventChainMgr::currentStepNo);
}

void RegisterEventChainClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a later call returns at once and no class is registered
    // twice.
    s_Registered = true;
    RegisterTimedEventTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<EventChainStep, System::Object>(game, "", "EventChainStep");
    Runtime::RegisterClass<EventChain, System::Object>(game, "", "EventChain");
    Runtime::RegisterClass<EventChainMgr, System::Object>(game, "", "EventChainMgr");
}
