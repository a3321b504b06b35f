/*
 * Runs a roll-and-pick exchange with the server and mirrors its results into window 130 when that
 * window is found. SendRoll puts the roll back to idle, and the reply fills the slots through
 * SetCandidate. BeginRoll starts the roll, and OnSlotFinished ends it once it has been called for
 * the full number of slots. A pick reply updates one slot in place. The requests call
 * SetStateFlag(1) after sending, and the two reply handlers call SetStateFlag(0) before they read
 * anything, so even a short reply resets it.
 */
#include "game/windows/triopick/TrioPickMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/windows/triopick/Window130.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// The level an experience amount reaches from level 1 of the level table.
int32_t TrioExperienceLevel(uint32_t experience)
{
    return GameUtil::LevelForExperience(experience, 1);
}

// The numbers are turned into strings because the argument array holds objects, not plain
// integers.
System::ArrayOf<System::Object*>* TrioNumberArguments(int32_t first, int32_t second)
{
    auto* args = System::ArrayOf<System::Object*>::New(2);
    args->At(0) = System::String::NewUtf8(std::to_string(first).c_str());
    args->At(1) = System::String::NewUtf8(std::to_string(second).c_str());
    return args;
}
} // namespace

// Requests.

void TrioPickMgr::SendRoll(int32_t again)
{
    // Going idle first makes OnSlotFinished ignore late calls from the roll being replaced, until
    // BeginRoll is called again.
    finishedSlots = 0;
    state = kIdle;
    PacketCodec::WriteSByte(again);
    NetClient::Send(kGroup, kRollSubtype, true);
    NetClient::SetStateFlag(1);
}

void TrioPickMgr::SendPick()
{
    // A selection above 3 goes out as 255; 3 itself is sent unchanged.
    PacketCodec::WriteByte(selected > 3 ? 255 : selected);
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
    NetClient::SetStateFlag(0);
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const int32_t count = PacketCodec::ReadByte(body);
    TrioPickMgr* mgr = get_Instance();
    // Ends at the count or when less than one whole record remains, so a reply that announces 5
    // records but carries 2 stores those 2.
    for (int32_t i = 0; i < count && body.Remaining() >= kCandidateWireSize; ++i)
    {
        TrioCandidate record{};
        // The reads must keep the wire order, since each one starts where the last one ended.
        record.slot = PacketCodec::ReadByte(body);
        record.level = PacketCodec::ReadUInt16(body);
        record.entryId = PacketCodec::ReadUInt16(body);
        record.grade = PacketCodec::ReadByte(body);
        record.power = PacketCodec::ReadUInt32(body);
        record.experience = PacketCodec::ReadUInt32(body);
        record.name = PacketCodec::ReadFixedString(body, kNameLength, true);
        mgr->SetCandidate(record);
    }
    // Window 130's roll over the new candidates (BeginRoll, then OnSlotFinished per slot) comes
    // with its slot animation.
}

void TrioPickMgr::OnPickMessage(Packet& packet)
{
    NetClient::SetStateFlag(0);
    PacketReader& body = packet.body;
    // The tests run left to right, each before the reads it covers. Reading the leading byte,
    // which must be 2, moves the reader on, so the last test covers just the 11 bytes of slot,
    // level, power and experience.
    if (body.Remaining() < 1 || PacketCodec::ReadByte(body) != 2 || body.Remaining() < 1 + 2 + 4 + 4)
        return;
    const uint8_t slot = PacketCodec::ReadByte(body);
    const uint16_t level = PacketCodec::ReadUInt16(body);
    const uint32_t power = PacketCodec::ReadUInt32(body);
    const uint32_t experience = PacketCodec::ReadUInt32(body);
    get_Instance()->UpdateCandidate(slot, level, power, experience);
    TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kPickResultText));
}

// Candidates.

void TrioPickMgr::SetCandidate(TrioCandidate record)
{
    if (record.slot >= kSlotCount)
        return;
    // A record with level, entry id and power all 0 stands for the player's own entry and is
    // filled from unit row 0. The experience stays as received, and the grade is taken from the
    // row's wire form.
    if (record.level == 0 && record.entryId == 0 && record.power == 0)
    {
        const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        const PlayerRow head = player->GetUnitRow(0);
        uint8_t wire[PlayerRow::kWireSize] = {};
        head.Write(wire);
        record.level = head.Level();
        record.power = static_cast<uint32_t>(player->GetFormationPower());
        record.name = TextUtil::GetText(kOwnNameText);
        record.entryId = head.dataId;
        record.grade = wire[kGradeOffset];
    }
    // Placed after the substitution so that it also covers a grade from the player's row. Grades 0
    // and 5 both become 1.
    if (record.grade == 0 || record.grade > 4)
        record.grade = 1;
    // The name is kept per slot, apart from the record, whose own pointer is then cleared.
    // GetCandidate joins the two again.
    NameOf(record.slot) = record.name;
    record.name = nullptr;
    candidates[record.slot] = record;
    experienceLevels[record.slot] = TrioExperienceLevel(record.experience);
}

void TrioPickMgr::UpdateCandidate(uint8_t slot, uint16_t level, uint32_t power, uint32_t experience)
{
    if (slot >= kSlotCount)
        return;
    // The entry id, grade and name stay as SetCandidate left them. The level cached in
    // experienceLevels is derived from the experience, so the two must be changed together.
    candidates[slot].level = level;
    candidates[slot].power = power;
    candidates[slot].experience = experience;
    experienceLevels[slot] = TrioExperienceLevel(experience);
    if (Window130* window = GetWindow())
        window->UpdateSlot(slot, NameAt(slot), power, experienceLevels[slot]);
}

TrioCandidate TrioPickMgr::GetCandidate(int32_t slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return {};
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
    // A roll already running is refused, so its count of finished slots is not restarted. From
    // idle or rolled a new one begins.
    if (state == kRolling)
        return false;
    state = kRolling;
    finishedSlots = 0;
    return true;
}

void TrioPickMgr::OnSlotFinished()
{
    if (state != kRolling)
        return;
    // Only the call that brings the count to kSlotCount goes on. The state then leaves kRolling,
    // so further calls are ignored.
    if (++finishedSlots < kSlotCount)
        return;
    state = kRolled;
    if (Window130* window = GetWindow())
        window->ShowSelected(selected);
}

void TrioPickMgr::ResetRoll()
{
    finishedSlots = 0;
    state = kIdle;
}

// Counters and the pick button.

void TrioPickMgr::OnCounter(uint8_t index, uint8_t used, uint8_t max)
{
    // The free counter is shown in the window and refreshes its text; the paid one is only stored,
    // for OnPickButton to read. Other indexes change nothing.
    if (index == kFreeCounter)
    {
        freeUsed = used;
        freeMax = max;
        if (Window130* window = GetWindow())
            window->SetFreeAttemptText(FreeAttemptsText());
    }
    else if (index == kPaidCounter)
    {
        paidUsed = used;
        paidMax = max;
    }
}

void TrioPickMgr::OnValue65(uint32_t value)
{
    // Both the raw value and the level derived from it are stored before the window is looked up,
    // so they are kept even when there is no window.
    ownLevel = TrioExperienceLevel(value);
    ownValue = value;
    if (Window130* window = GetWindow())
        window->SetOwnExperience(ownLevel, ownValue);
}

System::String* TrioPickMgr::FreeAttemptsText() const
{
    // Two texts are nested: 1 used of 3 puts 2 and 3 into the counts text, which then becomes the
    // single argument of the outer text.
    System::String* counts = TextUtil::GetText(kFreeAttemptCountText, TrioNumberArguments(freeMax - freeUsed, freeMax));
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = counts;
    return TextUtil::GetText(kFreeAttemptText, args);
}

TrioPickMgr::PickChoice TrioPickMgr::OnPickButton()
{
    // The order sets the priority: an active cooldown blocks even free attempts, and free attempts
    // go before paid ones. Only the free case sends a request; for the reset dialog and the paid
    // pick the caller just gets the choice. The counters do not move here but in OnCounter.
    if (cooldownActive != 0)
        return PickChoice::ResetDialog;
    if (freeUsed < freeMax)
    {
        SendPick();
        return PickChoice::FreePick;
    }
    if (paidUsed < paidMax)
        return PickChoice::PaidPick;
    TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kNoAttemptText));
    return PickChoice::NoAttempts;
}

Window130* TrioPickMgr::GetWindow() const
{
    Window130* window = nullptr;
    // HasInstance is asked first, so get_Instance is not reached without a manager. Callers take
    // null to mean there is nothing to refresh.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow<Window130>(Window130::kWindowId, window))
        return nullptr;
    return window;
}

void TrioPickMgr::OnInit()
{
    selected = 0;
}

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
}

void RegisterTrioPickClasses()
{
    // The flag lives as long as the program, so a second call returns before registering anything
    // again.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TrioPickMgr, System::Object>(game, "", "TrioPickMgr");
    Runtime::RegisterClass<Window130, WindowBase>(game, "", "Window130");
}
