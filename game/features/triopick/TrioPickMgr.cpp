/*
 * Runs a three-slot pick: it sends the roll, pick, extra and history requests, stores the
 * candidates that come back and announces progress through the Changes() channel. A candidates
 * reply fills the slots and, while the window is visible, starts TrioRollRoutine, which starts one
 * TrioSlotRoutine per slot and waits until the manager leaves kRolling. The manager's state and
 * finishedSlots tie these routines together, so a roll has to pass through BeginRoll before slot
 * finishes count. The pick button chooses between reset, free pick, ticket and currency using
 * counters and prices that RequestState and RequestTimeValue ask for beforehand.
 */
#include "game/features/triopick/TrioPickMgr.h"
#include "engine/scripting/api/core/Debug.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/data/player/PlayerRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/FieldLengthAttribute.h"
#include "game/net/GameNetClasses.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/New.h"

#include <string>

namespace
{
// The level an experience amount reaches from level 1 of the level table.
int32_t TrioExperienceLevel(uint32_t experience)
{
    return GameUtil::LevelForExperience(experience, 1);
}

// The text formatted with its arguments ({0}, {1}).
System::String* TrioText(uint32_t id, System::Object* first, System::Object* second = nullptr)
{
    // The one-argument form passes a single-element list, so a null second argument never reaches
    // the formatter as a value for {1}.
    if (second == nullptr)
        return System::StringFormatter::Format(TextUtil::GetText(id), {first});
    return System::StringFormatter::Format(TextUtil::GetText(id), {first, second});
}

// Binds a member function of the manager to a delegate of type T. The static_cast is not checked
// at run time, so Method's parameters have to match the signature T stands for.
template <auto Method, class T>
T* TrioDelegate(TrioPickMgr* target)
{
    return static_cast<T*>(System::Delegate::Of<Method>(Runtime::ClassOf<T>(), target));
}

// The amount of resource 1, the one the currency dialogs show and price82 and price83 are compared
// with.
uint32_t TrioCurrency()
{
    return PlayerDataMgr::get_Instance()->GetResourceAmount(1);
}

// The common form of the reset, paid pick and no-currency dialogs. Only the confirm button gets a
// callback here, so nothing in this class runs when the dialog is dismissed otherwise.
void ShowTrioDialog(uint32_t title, System::String* text, DialogCallback* confirm)
{
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(title), text, nullptr, 0, confirm, 0,
                                                   TextUtil::GetText(TrioPickMgr::kButtonText),
                                                   TrioPickMgr::kDialogStyle);
}

// A reply of the trio pick: the busy mark cleared, then a byte count of records of the wire size,
// each read while a whole one is left (a body cut inside a record stops before it).
template <class Read>
void ReadTrioRecords(Packet& packet, int32_t wireSize, Read read)
{
    // Cleared before the body is looked at, so an empty or cut reply still ends the busy state its
    // request set.
    NetClient::SetStateFlag(0);
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const int32_t count = PacketCodec::ReadByte(body);
    // Both limits matter: with a count of 3 and a body holding two whole records plus a few bytes,
    // two are read and the rest is left. The read callback has to consume exactly wireSize bytes,
    // or the next record starts at the wrong place.
    for (int32_t i = 0; i < count && body.Remaining() >= wireSize; ++i)
        read(body);
}

void TellSelected(int32_t index)
{
    // The change lives on this stack frame and is passed by pointer, so a listener may use it only
    // during Fire and must copy what it wants to keep.
    TrioPickChange change{TrioPickStep::ShowSelected, index};
    TrioPickMgr::Changes().Fire(&change);
}
} // namespace

// Requests.

void TrioPickMgr::SendRoll(int32_t again)
{
    // A new roll drops the progress of the last one. Going back to kIdle also lets BeginRoll
    // accept the roll that the reply starts, even if an earlier one had not ended.
    finishedSlots = 0;
    state = kIdle;
    // The body is written into the codec first and Send then takes it, so nothing else may write
    // to the codec between the two.
    PacketCodec::WriteSByte(again);
    NetClient::Send(kGroup, kRollSubtype, true);
    NetClient::SetStateFlag(1);
}

// Writes the pick's one-byte body for both ways of picking: SendPick sends it directly,
// PickWithCurrency detaches it for the paid action. It also sets the battle's title text, so call
// it only when a pick really goes out.
void TrioPickMgr::WritePick() const
{
    BattleMgr::get_Instance()->SetTitleText(TextUtil::GetText(kPickCaptionText));
    // Selections 0 to 3 go out unchanged and anything higher as 255; a selection of 7, for
    // example, is sent as 255.
    PacketCodec::WriteByte(selected > 3 ? 255 : selected);
}

void TrioPickMgr::SendPick()
{
    WritePick();
    NetClient::Send(kGroup, kPickSubtype, true);
    NetClient::SetStateFlag(1);
}

void TrioPickMgr::SendExtra()
{
    NetClient::Send(kGroup, kExtraSubtype, true);
    NetClient::SetStateFlag(1);
}

void TrioPickMgr::RequestHistory()
{
    // History replies append to the list, so without this clearing a second request would show the
    // old entries again beside the new ones. The list is null until the first entry arrives.
    if (history != nullptr)
        history->Clear();
    NetClient::Send(kHistoryGroup, kHistorySubtype, true);
    NetClient::SetStateFlag(1);
}

void TrioPickMgr::RequestHistoryDetail(uint32_t id)
{
    PacketCodec::WriteUInt32(id);
    NetClient::Send(kHistoryGroup, kHistoryDetailSubtype, true);
    NetClient::SetStateFlag(1);
}

// Replies.

void TrioPickMgr::OnCandidatesMessage(Packet& packet)
{
    // Stores each record through SetCandidate and starts the roll only after the whole reply is
    // read, so the slot routines see the new candidates.
    TrioPickMgr* mgr = get_Instance();
    int32_t pastSlots = 0;
    // pastSlots is captured by reference, which holds because ReadTrioRecords runs the callback
    // before it returns.
    ReadTrioRecords(packet, kCandidateWireSize, [mgr, &pastSlots](PacketReader& body) {
        TrioCandidate record{};
        PacketCodec::Read(body, record);
        record.name = PacketCodec::CleanFixedString(record.name);
        // Only counts the record for the warning; SetCandidate makes the same test itself and
        // drops it.
        if (record.slot >= kSlotCount)
            ++pastSlots;
        mgr->SetCandidate(record);
    });
    // Window 130 has three slots: candidates for others are left out, named once per reply.
    if (pastSlots > 0)
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            ("Trio pick: " + std::to_string(pastSlots) + " candidates past the three slots left out").c_str()));
    // With the window hidden the candidates are still stored, but no roll starts and the state
    // stays as it was.
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(kWindowId))
        CoroutineMgr::StartRoutine(mgr->CreateRollRoutine());
}

void TrioPickMgr::OnPickMessage(Packet& packet)
{
    NetClient::SetStateFlag(0);
    PacketReader& body = packet.body;
    // The order of the tests matters: the first makes sure there is a byte to read, the second
    // consumes it, and the third then asks for the 11 bytes of slot, level, power and experience.
    // A first byte other than 2 changes no candidate and shows no tip.
    if (body.Remaining() < 1 || PacketCodec::ReadByte(body) != 2 || body.Remaining() < 1 + 2 + 4 + 4)
        return;
    // The reads follow the wire order and each moves the reader on, so they can't be reordered or
    // merged into the call's arguments, whose evaluation order C++ leaves open.
    const uint8_t slot = PacketCodec::ReadByte(body);
    const uint16_t level = PacketCodec::ReadUInt16(body);
    const uint32_t power = PacketCodec::ReadUInt32(body);
    const uint32_t experience = PacketCodec::ReadUInt32(body);
    get_Instance()->UpdateCandidate(slot, level, power, experience);
    TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kPickResultText));
}

void TrioPickMgr::OnHistoryMessage(Packet& packet)
{
    TrioPickMgr* mgr = get_Instance();
    ReadTrioRecords(packet, kHistoryWireSize, [mgr](PacketReader& body) {
        TrioHistoryEntry entry{};
        entry.id = static_cast<int32_t>(PacketCodec::ReadUInt32(body));
        entry.kind = PacketCodec::ReadByte(body);
        // Both records of an entry are kept undecoded, one after the other in a single array: the
        // second starts at index kHistoryRecordSize. A new array is made for each entry, so
        // entries don't share bytes.
        entry.records = System::ArrayOf<uint8_t>::New(2 * kHistoryRecordSize);
        for (int32_t b = 0; b < entry.records->GetLength(); ++b)
            entry.records->At(b) = PacketCodec::ReadByte(body);
        mgr->AddHistory(entry);
    });
}

// History.

void TrioPickMgr::AddHistory(const TrioHistoryEntry& entry)
{
    // The list is created on first use, which is why the other history methods test for null.
    if (history == nullptr)
        history = Runtime::New<System::Collections::Generic::List<TrioHistoryEntry>>();
    history->Add(entry);
}

int32_t TrioPickMgr::GetHistoryCount() const
{
    return history == nullptr ? 0 : history->GetCount();
}

TrioHistoryEntry TrioPickMgr::GetHistory(int32_t index) const
{
    // An index outside the list, or no list at all, gives a default entry instead of failing;
    // callers have to tell that apart by its contents or check GetHistoryCount first.
    return index >= 0 && index < GetHistoryCount() ? (*history)[index] : TrioHistoryEntry{};
}

void TrioCandidate::RegisterClass(Runtime::ClassBuilder<TrioCandidate>& builder)
{
    builder.Field("slot", &TrioCandidate::slot, Runtime::kFieldPublic);
    builder.Field("level", &TrioCandidate::level, Runtime::kFieldPublic);
    builder.Field("entryId", &TrioCandidate::entryId, Runtime::kFieldPublic);
    builder.Field("grade", &TrioCandidate::grade, Runtime::kFieldPublic);
    builder.Field("power", &TrioCandidate::power, Runtime::kFieldPublic);
    builder.Field("experience", &TrioCandidate::experience, Runtime::kFieldPublic);
    builder.Field("name", &TrioCandidate::name, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(TrioPickMgr::kNameLength));
}

void TrioHistoryEntry::RegisterClass(Runtime::ClassBuilder<TrioHistoryEntry>& builder)
{
    builder.Field("id", &TrioHistoryEntry::id, Runtime::kFieldPublic);
    builder.Field("kind", &TrioHistoryEntry::kind, Runtime::kFieldPublic);
    builder.Field("records", &TrioHistoryEntry::records, Runtime::kFieldPublic);
}

// Candidates.

void TrioPickMgr::SetCandidate(TrioCandidate record)
{
    // The slot comes from the network and indexes the arrays below, so this test has to stay ahead
    // of them.
    if (record.slot >= kSlotCount)
        return;
    // A record with level, entry and power all 0 stands for the player: it is filled from unit row
    // 0, the formation power and the text kOwnNameText. Its slot and experience stay as received.
    // One value other than 0 among the three is enough to keep the record as sent.
    if (record.level == 0 && record.entryId == 0 && record.power == 0)
    {
        const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        const PlayerRow head = player->GetUnitRow(0);
        // The grade is taken from the row's wire form, so the row is written to a buffer and the
        // byte at kGradeOffset read back. That offset has to follow any change to the layout
        // PlayerRow::Write produces.
        uint8_t wire[PlayerRow::kWireSize] = {};
        head.Write(wire);
        record.level = head.Level();
        record.power = static_cast<uint32_t>(player->GetFormationPower());
        record.name = TextUtil::GetText(kOwnNameText);
        record.entryId = head.dataId;
        record.grade = wire[kGradeOffset];
    }
    // Runs after the player's own data is filled in, so that grade is limited too. Grades 1 to 4
    // stay; 0 or 5, for example, becomes 1.
    if (record.grade == 0 || record.grade > 4)
        record.grade = 1;
    // The name is kept in the slot's own name field and taken out of the stored record;
    // GetCandidate puts it back. Code reading candidates directly therefore finds a null name.
    NameOf(record.slot) = record.name;
    record.name = nullptr;
    candidates[record.slot] = record;
    experienceLevels[record.slot] = TrioExperienceLevel(record.experience);
}

// Changes only the level, power and experience of a stored candidate; its name, entry and grade
// stay from SetCandidate. The values are stored before the change is fired, so a listener that
// asks the manager during UpdateSlot gets the new ones.
void TrioPickMgr::UpdateCandidate(uint8_t slot, uint16_t level, uint32_t power, uint32_t experience)
{
    if (slot >= kSlotCount)
        return;
    candidates[slot].level = level;
    candidates[slot].power = power;
    candidates[slot].experience = experience;
    experienceLevels[slot] = TrioExperienceLevel(experience);
    TrioPickChange change{TrioPickStep::UpdateSlot, slot, NameAt(slot), power, experienceLevels[slot]};
    Changes().Fire(&change);
}

TrioCandidate TrioPickMgr::GetCandidate(int32_t slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return {};
    // Works on a copy, so giving it the name doesn't alter the stored record. A slot out of range
    // has returned a default candidate above.
    TrioCandidate record = candidates[slot];
    record.name = NameAt(slot);
    return record;
}

int32_t TrioPickMgr::GetExperienceLevel(int32_t slot) const
{
    return slot >= 0 && slot < kSlotCount ? experienceLevels[slot] : 0;
}

// The roll.

bool TrioPickMgr::BeginRoll()
{
    // Only a running roll refuses: a new one may start from kIdle and also from kRolled, without a
    // ResetRoll in between.
    if (state == kRolling)
        return false;
    state = kRolling;
    finishedSlots = 0;
    return true;
}

void TrioPickMgr::OnSlotFinished()
{
    // A slot that finishes after ResetRoll or SendRoll has left kRolling is not counted, so it
    // can't complete a roll that was dropped.
    if (state != kRolling)
        return;
    // With three slots the first two finishes return here at 1 and 2; the third brings the count
    // to 3, ends the roll and announces the selection.
    if (++finishedSlots < kSlotCount)
        return;
    state = kRolled;
    TellSelected(selected);
}

System::Collections::IEnumerator* TrioPickMgr::CreateRollRoutine()
{
    return Runtime::New<TrioRollRoutine>();
}

System::Collections::IEnumerator* TrioPickMgr::CreateSlotRoutine(int32_t slot)
{
    return Runtime::New<TrioSlotRoutine>(slot);
}

// The routine's own state counts its steps and is separate from the manager's roll state. Each
// call does one step: claim the roll and wait kRollDelaySeconds, start the slot routines, then
// poll until the manager is no longer rolling.
bool TrioRollRoutine::MoveNext()
{
    TrioPickMgr* mgr = TrioPickMgr::get_Instance();
    switch (state)
    {
    case 0:
        // A roll already running ends this one at once.
        if (!mgr->BeginRoll())
            return false;
        state = 1;
        current = Runtime::New<NuvraEngine::WaitForSeconds>(TrioPickMgr::kRollDelaySeconds);
        return true;
    case 1:
        for (int32_t slot = 0; slot < TrioPickMgr::kSlotCount; ++slot)
            CoroutineMgr::StartRoutine(mgr->CreateSlotRoutine(slot));
        // The step is advanced before returning, so the slot routines are started once and the
        // following calls only poll. A null current waits for the next frame.
        state = 2;
        current = nullptr;
        return true;
    case 2:
        // The poll ends on the third slot's finish and equally when ResetRoll or SendRoll sets
        // kIdle. ShowSelected is fired in either case, so after a complete roll listeners hear it
        // here as well as from OnSlotFinished.
        if (mgr->GetState() == TrioPickMgr::kRolling)
            return true;
        state = 3;
        TellSelected(mgr->GetSelected());
        return false;
    default: return false;
    }
}

void TrioRollRoutine::RegisterClass(Runtime::ClassBuilder<TrioRollRoutine>& builder)
{
    builder.Field("current", &TrioRollRoutine::current);
    builder.Field("state", &TrioRollRoutine::state);
}

// Lets a listener play the slot's animation and reports the slot finished once that is over. The
// manager's roll can't complete until each of the three slot routines has got this far.
bool TrioSlotRoutine::MoveNext()
{
    TrioPickMgr* mgr = TrioPickMgr::get_Instance();
    if (state == 0)
    {
        state = 1;
        const TrioCandidate candidate = mgr->GetCandidate(slot);
        TrioPickChange change{TrioPickStep::AnimateSlot, slot,          candidate.name, candidate.power,
                              mgr->GetExperienceLevel(slot), candidate.entryId, candidate.grade};
        TrioPickMgr::Changes().Fire(&change);
        // The listener answers by setting wait on the change during Fire. If it did, the routine
        // yields it and goes on in state 1 afterwards; if nobody did, current is null and the slot
        // finishes within this same call.
        current = change.wait;
        if (current != nullptr)
            return true;
    }
    if (state == 1)
    {
        // Moves past state 1 before reporting, so a further call returns false without counting
        // the slot twice.
        state = 2;
        current = nullptr;
        mgr->OnSlotFinished();
    }
    return false;
}

void TrioSlotRoutine::RegisterClass(Runtime::ClassBuilder<TrioSlotRoutine>& builder)
{
    builder.Field("current", &TrioSlotRoutine::current);
    builder.Field("slot", &TrioSlotRoutine::slot);
    builder.Field("state", &TrioSlotRoutine::state);
}

// Drops a running roll: the roll routine ends at its next poll and late slot finishes are ignored.
// Candidates and the selection are kept.
void TrioPickMgr::ResetRoll()
{
    finishedSlots = 0;
    state = kIdle;
}

// Counters and the pick button.

void TrioPickMgr::OnCounter(uint8_t index, uint8_t used, uint8_t max)
{
    // Only the free counter is announced, with its finished text; the paid counter is just stored
    // for OnPickButton. Other indexes are ignored.
    if (index == kFreeCounter)
    {
        freeUsed = used;
        freeMax = max;
        TrioPickChange change{TrioPickStep::FreeAttemptText};
        change.name = FreeAttemptsText();
        Changes().Fire(&change);
    }
    else if (index == kPaidCounter)
    {
        paidUsed = used;
        paidMax = max;
    }
}

void TrioPickMgr::OnValue65(uint32_t value)
{
    // Level and value are both stored before the change is fired, so a listener that reads the
    // manager sees a matching pair.
    ownLevel = TrioExperienceLevel(value);
    ownValue = value;
    TrioPickChange change{TrioPickStep::OwnExperience, ownLevel, nullptr, ownValue};
    Changes().Fire(&change);
}

System::String* TrioPickMgr::FreeAttemptsText() const
{
    // The text is built in two steps: attempts left and maximum go into the count text, and that
    // result fills {0} of the outer text. With 1 of 3 used, the inner text gets 2 and 3.
    System::String* counts = TrioText(kFreeAttemptCountText, Runtime::Box(static_cast<int32_t>(freeMax - freeUsed)),
                                      Runtime::Box(static_cast<int32_t>(freeMax)));
    return TrioText(kFreeAttemptText, counts);
}

// Asks for what the pick button decides on: both attempt counters, the player's own value and the
// prices of the two paid actions. The answers come to three separate callbacks, none of which
// relies on another having run. The cooldown is not part of this; RequestTimeValue asks for it.
void TrioPickMgr::RequestState()
{
    auto* keys = System::ArrayOf<uint8_t>::New(2);
    keys->At(0) = kFreeCounter;
    keys->At(1) = kPaidCounter;
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    vars->RequestManyOf4_106(keys, TrioDelegate<&TrioPickMgr::OnCounters, PairVarCallback>(this));
    vars->RequestOneOf4_114(kOwnValue, TrioDelegate<&TrioPickMgr::OnValues, ShortVarCallback>(this));
    auto* actions = System::ArrayOf<ActionId>::New(2);
    actions->At(0) = kPickAction;
    actions->At(1) = kResetAction;
    PaidActionMgr::get_Instance()->RequestMany(actions, TrioDelegate<&TrioPickMgr::OnPrices, IdsCallback>(this), false,
                                               nullptr);
}

void TrioPickMgr::RequestTimeValue()
{
    PlayerVarMgr::get_Instance()->RequestOneOf4_130(kCooldownValue,
                                                    TrioDelegate<&TrioPickMgr::OnTimeValues, DoubleVarCallback>(this));
}

void TrioPickMgr::OnTimeValues(bool ok, DoubleVarEntries* values)
{
    DoubleVarEntry entry{};
    // A failed request, no result or a result without the cooldown's key leaves the earlier value
    // in place.
    if (ok && values != nullptr && values->TryGetValue(kCooldownValue, entry))
        OnTimeValue(entry.value);
}

void TrioPickMgr::OnCounters(bool ok, PairVarEntries* counters)
{
    if (!ok || counters == nullptr)
        return;
    System::ArrayOf<uint8_t>* keys = counters->GetKeys();
    for (int32_t i = 0; i < keys->GetLength(); ++i)
    {
        // Goes by the keys of the reply, not those asked for, so a counter missing from it keeps
        // its old numbers.
        const PairVarEntry entry = counters->Get(keys->At(i));
        OnCounter(keys->At(i), entry.first, entry.second);
    }
}

void TrioPickMgr::OnValues(bool ok, ShortVarEntries* values)
{
    ShortVarEntry entry{};
    if (ok && values != nullptr && values->TryGetValue(kOwnValue, entry))
        OnValue65(entry.value);
}

// Serves both RequestState and RequestPrice. The callback brings only action ids; the amounts are
// read from PaidActionMgr. Ids are matched one by one, so their order doesn't matter, and an id
// other than the two known here changes nothing.
void TrioPickMgr::OnPrices(bool ok, System::ArrayOf<int32_t>* ids)
{
    if (!ok || ids == nullptr)
        return;
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    for (int32_t i = 0; i < ids->GetLength(); ++i)
    {
        if (ids->At(i) == kResetAction)
            price83 = static_cast<uint32_t>(paid->GetCostAmount(kResetAction));
        else if (ids->At(i) == kPickAction)
            price82 = static_cast<uint32_t>(paid->GetCostAmount(kPickAction));
    }
}

void TrioPickMgr::RequestPrice(int32_t action)
{
    PaidActionMgr::get_Instance()->RequestOne(action, TrioDelegate<&TrioPickMgr::OnPrices, IdsCallback>(this), false, 0);
}

uint32_t TrioPickMgr::CountTickets()
{
    return BagMgr::get_Instance()->CountOfKindWithUse(kTicketKind, kTicketUse);
}

// The order of the tests is the rule: an active cooldown offers only the reset, then free attempts
// are used, then paid ones, and with none left a tip is shown. With free 1 of 1, paid 0 of 2 and
// no ticket, the currency dialog appears.
TrioPickMgr::PickChoice TrioPickMgr::OnPickButton()
{
    if (cooldownActive != 0)
    {
        ShowTrioDialog(kResetTitleText, TrioText(kResetText, Runtime::Box(TrioCurrency())),
                       TrioDelegate<&TrioPickMgr::OnResetConfirmed, DialogCallback>(this));
        return PickChoice::ResetDialog;
    }
    if (freeUsed < freeMax)
    {
        // The free pick is the only branch that sends at once; the reset and paid branches wait
        // for their dialog to be confirmed.
        SendPick();
        return PickChoice::FreePick;
    }
    if (paidUsed < paidMax)
    {
        const uint32_t tickets = CountTickets();
        // Tickets come before currency: one ticket is enough to get the ticket dialog. PaidPick is
        // returned for either dialog, and means that it was shown, not that a pick was made.
        if (tickets < 1)
            ShowTrioDialog(kPaidTitleText,
                           TrioText(kCurrencyText, Runtime::Box(static_cast<int32_t>(paidUsed)), Runtime::Box(TrioCurrency())),
                           TrioDelegate<&TrioPickMgr::OnCurrencyConfirmed, DialogCallback>(this));
        else
            ShowTrioDialog(kPaidTitleText,
                           TrioText(kTicketText, Runtime::Box(static_cast<int32_t>(paidUsed)), Runtime::Box(tickets)),
                           TrioDelegate<&TrioPickMgr::OnTicketConfirmed, DialogCallback>(this));
        return PickChoice::PaidPick;
    }
    TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kNoAttemptText));
    return PickChoice::NoAttempts;
}

void TrioPickMgr::ShowNoCurrencyDialog()
{
    ShowTrioDialog(kNoCurrencyTitleText, TextUtil::GetText(kNoCurrencyText),
                   TrioDelegate<&TrioPickMgr::OnNoCurrencyConfirmed, DialogCallback>(this));
}

void TrioPickMgr::OnNoCurrencyConfirmed(System::Object*, int32_t)
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kShopWindow, nullptr);
}

void TrioPickMgr::PickWithCurrency()
{
    // Compares with the price OnPrices last stored. An amount equal to the price is enough: 50
    // against 50 goes on, 49 opens the no-currency dialog and sends nothing.
    if (TrioCurrency() < price82)
    {
        ShowNoCurrencyDialog();
        return;
    }
    // The pick's byte is written as for SendPick, but then detached from the codec, because the
    // paid action carries it as its data. The three calls have to stay in this order with no other
    // write between them.
    WritePick();
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(kPickAction, PacketCodec::GetDetached(),
                                                   TrioDelegate<&TrioPickMgr::OnPerformed82, ActionCallback>(this), 0);
}

void TrioPickMgr::ResetWithCurrency()
{
    // The same test as for the pick, against the reset's price; the reset needs no body, so it
    // uses the plain Perform.
    if (TrioCurrency() < price83)
    {
        ShowNoCurrencyDialog();
        return;
    }
    PaidActionMgr::get_Instance()->Perform(kResetAction, TrioDelegate<&TrioPickMgr::OnPerformed83, ActionCallback>(this), 0);
}

// After a successful pick its price is asked again, so that the next PickWithCurrency compares
// with a current amount. A failure keeps the stored price.
void TrioPickMgr::OnPerformed82(bool ok, int32_t actionId)
{
    if (ok && actionId == kPickAction)
        RequestPrice(kPickAction);
}

void TrioPickMgr::OnPerformed83(bool ok, int32_t actionId)
{
    // The reset's price is asked again only as the pick's is: for a reported action 82.
    if (ok && actionId == kPickAction)
        RequestPrice(kPickAction);
}

void TrioPickMgr::OnPerformed58(bool ok, int32_t actionId)
{
    if (ok && actionId == kAction58)
        RequestPrice(kAction58);
}

// One channel for the whole program, built on the first call. Changes are passed as pointers to
// locals of the firing method, so listeners must not hold on to them.
HubChannel<TrioPickChange*>& TrioPickMgr::Changes()
{
    static HubChannel<TrioPickChange*> s_Changes;
    return s_Changes;
}

void TrioPickMgr::OnInit()
{
    selected = 0;
}

// The candidates' names are registered as three separate fields; the candidates array itself isn't
// registered, in keeping with SetCandidate, which leaves no string in it.
void TrioPickMgr::RegisterClass(Runtime::ClassBuilder<TrioPickMgr>& builder)
{
    builder.Field("name0", &TrioPickMgr::name0);
    builder.Field("name1", &TrioPickMgr::name1);
    builder.Field("name2", &TrioPickMgr::name2);
    builder.Field("freeUsed", &TrioPickMgr::freeUsed);
    builder.Field("freeMax", &TrioPickMgr::freeMax);
    builder.Field("paidUsed", &TrioPickMgr::paidUsed);
    builder.Field("paidMax", &TrioPickMgr::paidMax);
    builder.Field("timeValue", &TrioPickMgr::timeValue);
    builder.Field("ownLevel", &TrioPickMgr::ownLevel);
    builder.Field("ownValue", &TrioPickMgr::ownValue);
    builder.Field("finishedSlots", &TrioPickMgr::finishedSlots);
    builder.Field("state", &TrioPickMgr::state);
    builder.Field("selected", &TrioPickMgr::selected);
    builder.Field("cooldownActive", &TrioPickMgr::cooldownActive);
    builder.Field("price82", &TrioPickMgr::price82);
    builder.Field("price83", &TrioPickMgr::price83);
    builder.Field("history", &TrioPickMgr::history);
}

void RegisterTrioPickClasses()
{
    // Makes repeated calls harmless: the flag is set before the work starts, so the classes are
    // registered only once.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The candidates' names carry the network's field-length attribute.
    RegisterGameNetClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TrioPickMgr, System::Object>(game, "", "TrioPickMgr");
    Runtime::RegisterValueType<TrioCandidate>(game, "", "TrioCandidate");
    Runtime::RegisterValueType<TrioHistoryEntry>(game, "", "TrioHistoryEntry");
    Runtime::RegisterClass<TrioRollRoutine, System::Object>(game, "", "TrioRollRoutine");
    Runtime::RegisterClass<TrioSlotRoutine, System::Object>(game, "", "TrioSlotRoutine");
}
