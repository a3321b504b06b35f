/*
 * Decodes the server's battle messages and drives the battle manager, turn manager, record store
 * and on-screen texts from them. Register ties each subtype to a handler, and a handler reads its
 * packet's fields strictly in wire order, because every read moves the body on. A start reply
 * prepares the battle, the side and wave messages fill it, and a separate start message runs it;
 * the opponent battle does all of this from one packet. Round messages then queue actions and play
 * them, and the wave-end reply either closes the battle or moves to the next wave. Lists are cut
 * to what the body can still hold.
 */
#include "game/features/battle/Group5Handlers.h"
#include "game/features/battle/ScriptTweenPlayer.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/StageRow.h"
#include "game/framework/GameLog.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattlePlayerEntry.h"
#include "game/features/battle/rules/BattleRecordStore.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/events/GameEventHub.h"
#include "game/ui/UIMgr.h"
#include "game/features/flaggroups/FlagGroupMgr.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kBattleReplyEvent = 6;
constexpr int32_t kNameUnits = 16;
constexpr int32_t kNameBytes = kNameUnits * 2;
// A player entry without units: side, id, name, unit count.
constexpr int32_t kPlayerEntryMinimum = 1 + 4 + kNameBytes + 1;
// In a captioned action this skill is not queued for the unit that uses it; the other living units
// of its side act instead.
constexpr uint16_t kFollowUpSkill = 251;

BattleMgr* Group5Battle()
{
    return BattleMgr::get_Instance();
}

// Told to the battle screen, when there is a battle manager.
void TellBattleScreen(BattleScreenChange::Kind kind)
{
    if (BattleMgr::HasInstance())
        BattleMgr::get_Instance()->ScreenChanges().Fire(BattleScreenChange{kind});
}

void ShowText(uint32_t id)
{
    TextUtil::ShowTip(Group5Handlers::kMessageStyle, TextUtil::GetText(id));
}

// Entries that fit in the bytes left of the body, each at least entryBytes long.
int32_t Bounded(const PacketReader& body, int32_t count, int32_t entryBytes)
{
    // The count byte is read as an argument, so it is already consumed when Remaining is taken
    // here. A count of 200 with 10 bytes left and 4-byte entries gives 2; a negative remainder
    // counts as 0.
    const int32_t left = body.Remaining() > 0 ? body.Remaining() : 0;
    return std::min(count, left / entryBytes);
}

// The side index (0 own, 1 enemy) of a server side byte; -1 outside the two sides.
int32_t SideIndexOf(uint8_t sideByte)
{
    // Server bytes go through the manager's own mapping first, so callers must not use the raw
    // byte as an index.
    const int32_t number = Group5Battle()->SideNumberOf(sideByte);
    return number == 1 || number == 2 ? number - 1 : -1;
}

// A mark byte x names cell x - 1, and 0 names cell 0; any other byte names none.
uint16_t MarkBit(uint8_t mark)
{
    if (mark == 0)
        return 1;
    // Marks 0 and 1 therefore both give bit 0, and a mark past the last slot gives 0, which adds
    // nothing when OR-ed into a mask.
    return mark <= BattleMgr::kSlotCount ? static_cast<uint16_t>(1u << (mark - 1)) : 0;
}

// The text puts the position first although the packets send the table index first: table index 3,
// position 12, step 5 becomes "12,3,5".
System::String* SeedText(const BattleSeedState& seed)
{
    // Position, table index, step.
    const std::string text = std::to_string(seed.position) + "," + std::to_string(seed.tableIndex) + "," +
                             std::to_string(seed.step);
    return System::String::NewUtf8(text.c_str());
}
} // namespace

// Maps a result code to a text id. 0 stands for no message, so a code that is not listed, such as
// 1 or 11, stays silent in ShowBattleResultText.
uint32_t Group5Handlers::ResultText(uint8_t code)
{
    switch (code)
    {
    case 2: return 21610;
    case 5: return 21609;
    case 6:
    case 7: return 21746;
    case 8:
    case 10: return 21607;
    case 9: return 21608;
    case 13: return 21676;
    case 14: return 980026;
    case 15: return 980027;
    case 16: return 980028;
    case 17: return 980029;
    case 19:
    case 20: return 21677;
    case 21: return 980030;
    default: return 0;
    }
}

void Group5Handlers::ShowBattleResultText(uint8_t code)
{
    if (const uint32_t text = ResultText(code); text != 0)
        ShowText(text);
}

// Code 1 prepares a battle without running it: settings first, then the reset and the scene event.
// Any other code only shows a refusal text, if it has one. Every path clears the manager's start
// flag before leaving.
void Group5Handlers::OnStartReply(Packet& packet)
{
    NetClient::SetStateFlag(0);
    BattleMgr* mgr = Group5Battle();
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    if (code == 1)
    {
        // The refresh is an optional hook and is skipped while none is installed.
        if (s_MainActorRefresh != nullptr)
            s_MainActorRefresh();
        // A battle still on is finished before anything else of the reply is read.
        if (mgr->IsBattleStarted() || mgr->IsInBattle())
            BattleTurnMgr::get_Instance()->Quit();
        // These eight reads mirror the wire layout, so their order is part of the protocol;
        // reordering them would put values into the wrong settings.
        const uint8_t pacing = PacketCodec::ReadByte(packet.body);
        const uint8_t mode = PacketCodec::ReadByte(packet.body);
        const uint8_t kind = PacketCodec::ReadByte(packet.body);
        const uint8_t sideFlag = PacketCodec::ReadByte(packet.body);
        BattleSeedState seed{};
        seed.tableIndex = PacketCodec::ReadByte(packet.body);
        seed.position = PacketCodec::ReadByte(packet.body);
        seed.step = PacketCodec::ReadByte(packet.body);
        const uint8_t reply = PacketCodec::ReadByte(packet.body);
        // A start for a stage the tables do not know has no units to fight: it ends here.
        const int32_t stageId = mgr->GetStageId();
        // Checked after all the bytes are read but before any setting is stored, so a refused
        // stage leaves mode, kind, side swap and seed as they were. Stage id 0 means no stage is
        // set and passes. A row whose id is 0 is how the lookup reports an unknown stage.
        if (stageId != 0 && DataMgr::get_Instance()->GetStage(static_cast<uint32_t>(stageId)).id == 0)
        {
            const std::string message = "battle start for a stage without a row: " + std::to_string(stageId);
            GameLog::LogError(System::String::NewUtf8(message.c_str()));
            mgr->ClearStartFlag();
            return;
        }
        // Everything up to the reset is stored before the scene event is raised, so its listeners
        // already find the new battle's mode, kind and seed.
        mgr->SetBattleMode(mode);
        mgr->SetBattleKind(DataMgr::get_Instance()->GetBattleMode(kind));
        mgr->SetSideSwap(sideFlag == 1);
        PlayerDataMgr::get_Instance()->SetBattleSeed(seed);
        mgr->SetReplyByte(reply);
        mgr->SetServerPaced(pacing == 1);
        if (BattleRecordStore::HasInstance())
        {
            // The seed text is handed over before the store is told of the reply, so it is in
            // place when OnBattleReply runs.
            BattleRecordStore::get_Instance()->SetSeedText(SeedText(seed));
            BattleRecordStore::get_Instance()->OnBattleReply();
        }
        mgr->ResetBattle();
        GameEventHub::get_Instance()->RaiseSceneEvent(kBattleReplyEvent);
        // The two special modes set their flags only after ResetBattle has run, and on different
        // objects: 11 on the turn manager, 3 on the battle manager.
        if (mode == 11)
            BattleTurnMgr::get_Instance()->SetModeFlag11(true);
        else if (mode == 3)
            mgr->SetModeFlag3(true);
    }
    else
    {
        static constexpr uint32_t kTexts[] = {28113, 28114, 28115, 28116, 28117, 28118};
        // Codes 2 to 7 index the table from 0, so code 4 shows kTexts[2], which is 28115. Widening
        // the range needs a longer table.
        if (code >= 2 && code <= 7)
            ShowText(kTexts[code - 2]);
        else if (code == 16)
            ShowText(100458);
    }
    mgr->ClearStartFlag();
}

// Code 1 ends the battle, code 2 continues it with another wave, code 3 only shows a text and
// leaves the result alone, and any other code sets the result to 0.
void Group5Handlers::OnWaveEndReply(Packet& packet)
{
    NetClient::SetStateFlag(0);
    BattleMgr* mgr = Group5Battle();
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    switch (code)
    {
    case 1:
    {
        const uint8_t won = PacketCodec::ReadByte(packet.body);
        // A byte of 1 becomes result 1 and every other value result 2. It is stored before Quit,
        // so the result is already set while the battle is being closed.
        mgr->SetBattleResult(won == 1 ? 1 : 2);
        BattleTurnMgr::get_Instance()->Quit();
        if (BattleRecordStore::HasInstance())
            BattleRecordStore::get_Instance()->ClearAll();
        break;
    }
    case 2:
        // The finished wave's records and commands are dropped and its result is set to 1 before
        // NextWave, so the next wave starts without them.
        if (BattleRecordStore::HasInstance())
            BattleRecordStore::get_Instance()->ClearAll();
        mgr->ClearCommands();
        mgr->SetBattleResult(1);
        mgr->NextWave();
        break;
    case 3: ShowText(100175); break;
    default: mgr->SetBattleResult(0); break;
    }
}

// Serves subtypes 3 and 10, which share one code table; codes without a text pass silently.
void Group5Handlers::OnResultCode(Packet& packet)
{
    NetClient::SetStateFlag(0);
    ShowBattleResultText(PacketCodec::ReadByte(packet.body));
}

void Group5Handlers::OnRequestCode(Packet& packet)
{
    NetClient::SetStateFlag(0);
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    // Unlike the result codes, only 0 is silent here: any code other than 31 and 5 falls back to
    // text 21607.
    if (code == 0)
        return;
    ShowText(code == 31 ? 100522 : code == 5 ? 100112 : 21607);
}

void Group5Handlers::OnRoundSubmitted(Packet& packet)
{
    NetClient::SetStateFlag(0);
    // Only code 2 has an effect: it shows a text and puts the manager's result state back to 0.
    if (PacketCodec::ReadByte(packet.body) != 2)
        return;
    ShowText(21115);
    Group5Battle()->SetResultState(0);
}

// The byte is read and dropped, so resetting the client's state flag is the only lasting effect.
// Subtypes 6 to 9, 11 and 22 share this handler.
void Group5Handlers::OnOneByte(Packet& packet)
{
    NetClient::SetStateFlag(0);
    PacketCodec::ReadByte(packet.body);
}

void Group5Handlers::OnThreeBytes(Packet& packet)
{
    NetClient::SetStateFlag(0);
    for (int32_t i = 0; i < 3; ++i)
        PacketCodec::ReadByte(packet.body);
}

// Code 1 plays the round with the actions the manager already has; code 2 first adds the actions
// listed in the packet. Other codes do nothing beyond the flag reset.
void Group5Handlers::OnRound(Packet& packet)
{
    NetClient::SetStateFlag(0);
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    if (code == 1)
    {
        // The selection is over: the open battle screen's banner goes, and the script's
        // presentation sequence gives way to the server's round.
        TellBattleScreen(BattleScreenChange::Kind::HideBanner);
        if (ScriptTweenPlayer::HasInstance())
            ScriptTweenPlayer::get_Instance()->Cancel();
        Group5Battle()->PlayRound();
        return;
    }
    if (code != 2)
        return;
    struct Action
    {
        int32_t side;
        uint8_t slot;
        uint16_t skill;
    };
    // An action takes 4 bytes: side, slot and a two-byte skill id.
    const int32_t count = Bounded(packet.body, PacketCodec::ReadByte(packet.body), 4);
    std::vector<Action> actions;
    actions.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const uint8_t sideByte = PacketCodec::ReadByte(packet.body);
        const uint8_t slotByte = PacketCodec::ReadByte(packet.body);
        const uint16_t skill = PacketCodec::ReadUInt16(packet.body);
        const int32_t side = SideIndexOf(sideByte);
        // The entry's bytes are all read before this test, so skipping a bad entry leaves the
        // reader at the start of the next one. Slots are 1-based on the wire and 0-based in the
        // manager.
        if (side < 0 || slotByte < 1 || slotByte > BattleMgr::kSlotCount)
            continue;
        actions.push_back({side, static_cast<uint8_t>(slotByte - 1), skill});
    }
    BattleMgr* mgr = Group5Battle();
    for (const Action& action : actions)
        mgr->AddRoundAction(static_cast<uint8_t>(action.side), action.slot, action.skill);
    // Must follow the loop above, since the round is played with the actions queued there.
    mgr->PlayRound();
}

void Group5Handlers::OnWaitingTurn(Packet& packet)
{
    NetClient::SetStateFlag(0);
    PacketCodec::ReadByte(packet.body);
    // The script's presentation sequence gives way to the turn; the open battle screen shows the
    // waiting banner (text 100006).
    if (ScriptTweenPlayer::HasInstance())
        ScriptTweenPlayer::get_Instance()->Cancel();
    TellBattleScreen(BattleScreenChange::Kind::WaitingBanner);
}

// Reads exactly two entries of 5 bytes each, queues an action for each usable one and fires its
// caption. It does not play the round; that is left to OnRound.
void Group5Handlers::OnCaptionedActions(Packet& packet)
{
    NetClient::SetStateFlag(0);
    BattleMgr* mgr = Group5Battle();
    const int32_t side = SideIndexOf(PacketCodec::ReadByte(packet.body));
    struct Entry
    {
        uint8_t slot;
        uint16_t skill;
        uint8_t targetSide;
        uint8_t targetSlot;
    };
    Entry entries[2];
    for (Entry& e : entries)
    {
        e.slot = PacketCodec::ReadByte(packet.body);
        e.skill = PacketCodec::ReadUInt16(packet.body);
        e.targetSide = PacketCodec::ReadByte(packet.body);
        e.targetSlot = PacketCodec::ReadByte(packet.body);
    }
    if (side < 0)
        return;
    // The captions show only on the open battle screen.
    for (const Entry& e : entries)
    {
        // A slot byte of 0 falls out here, so an entry can be left empty.
        if (e.slot < 1 || e.slot > BattleMgr::kSlotCount)
            continue;
        BattleManData* actor = mgr->GetFormationSlot(side, e.slot - 1);
        // Skill 0 means the actor's own effectA skill. The fallback comes before the follow-up
        // test, so that test also sees a skill taken from the record.
        const uint16_t skill = e.skill != 0 ? e.skill : actor->GetRecord().effects.effectA.id;
        if (skill == kFollowUpSkill)
        {
            for (int32_t j = 0; j < BattleMgr::kSlotCount; ++j)
            {
                BattleManData* unit = mgr->GetFormationSlot(side, j);
                // The serial comparison leaves out the actor itself, so it gets neither an action
                // nor a caption from this entry.
                if (!unit->IsAlive() || unit->GetSerial() == actor->GetSerial())
                    continue;
                // Each of these units uses the effectC skill of its own record, not the skill in
                // the packet.
                const uint16_t follow = unit->GetRecord().effects.effectC.id;
                mgr->AddRoundAction(static_cast<uint8_t>(side), static_cast<uint8_t>(j), follow);
                mgr->ScreenChanges().Fire(BattleScreenChange{BattleScreenChange::Kind::UnitSkill, unit->GetSerial(), follow, true});
            }
            continue;
        }
        // With the side swap on, the byte is used as it is; otherwise the two sides trade places:
        // 1 gives (1 & 1) + 1 = 2, and 2 gives (2 & 1) + 1 = 1.
        const int32_t targetSide = mgr->GetSideSwap() ? e.targetSide : (e.targetSide & 1) + 1;
        const bool hasTarget =
            (targetSide == 1 || targetSide == 2) && e.targetSlot >= 1 && e.targetSlot <= BattleMgr::kSlotCount;
        // Side and slot of the target are passed together or not at all: if either is out of
        // range, both become kNoSlot.
        mgr->AddRoundAction(static_cast<uint8_t>(side), static_cast<uint8_t>(e.slot - 1), skill,
                            hasTarget ? static_cast<uint8_t>(targetSide - 1) : BattleMgr::kNoSlot,
                            hasTarget ? static_cast<uint8_t>(e.targetSlot - 1) : BattleMgr::kNoSlot);
        mgr->ScreenChanges().Fire(BattleScreenChange{BattleScreenChange::Kind::UnitSkill, actor->GetSerial(), skill, true});
    }
}

// The packet body is not read. The sides and waves must already have been set up by earlier
// messages, because this call only starts the routine.
void Group5Handlers::OnStart(Packet&)
{
    NetClient::SetStateFlag(0);
    Group5Battle()->StartBattleRoutine();
}

void Group5Handlers::OnStageWaves(Packet& packet)
{
    NetClient::SetStateFlag(0);
    // The leading byte has no use here but must be consumed to reach the count.
    PacketCodec::ReadByte(packet.body);
    // A wave is at least its stage id and its mark count.
    const int32_t count = Bounded(packet.body, PacketCodec::ReadByte(packet.body), 3);
    std::vector<std::pair<uint16_t, uint16_t>> waves;
    waves.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const uint16_t stageId = PacketCodec::ReadUInt16(packet.body);
        // The mark count is bounded anew for each wave, against what the earlier waves have left
        // in the body.
        const int32_t marks = Bounded(packet.body, PacketCodec::ReadByte(packet.body), 1);
        uint16_t mask = 0;
        // Marks are OR-ed together, so repeated ones change nothing, and a wave without marks
        // keeps mask 0.
        for (int32_t m = 0; m < marks; ++m)
            mask = static_cast<uint16_t>(mask | MarkBit(PacketCodec::ReadByte(packet.body)));
        waves.emplace_back(stageId, mask);
    }
    BattleMgr* mgr = Group5Battle();
    // Waves are added in packet order, and only once the whole list has been decoded.
    for (const auto& [stageId, mask] : waves)
        mgr->AddStageWave(stageId, BattleMgr::GroupPlacement{.markMask = mask});
}

void Group5Handlers::OnExplicitWave(Packet& packet)
{
    NetClient::SetStateFlag(0);
    PacketCodec::ReadByte(packet.body);
    // The byte and the two-byte value before the count are read only to move past them.
    PacketCodec::ReadUInt16(packet.body);
    // A unit takes 6 bytes: slot, two-byte unit id, two-byte level id and mark.
    const int32_t count = Bounded(packet.body, PacketCodec::ReadByte(packet.body), 6);
    std::vector<BattleMgr::ExplicitUnit> units;
    units.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const uint8_t slotByte = PacketCodec::ReadByte(packet.body);
        const uint16_t unitId = PacketCodec::ReadUInt16(packet.body);
        const uint16_t levelId = PacketCodec::ReadUInt16(packet.body);
        const uint8_t mark = PacketCodec::ReadByte(packet.body);
        if (slotByte < 1 || slotByte > BattleMgr::kSlotCount)
            continue;
        units.push_back({static_cast<uint8_t>(slotByte - 1), unitId, levelId, mark != 0});
    }
    // Units with a bad slot are already gone; the wave is added even if the list has ended up
    // empty.
    Group5Battle()->AddExplicitWave(units.data(), static_cast<int32_t>(units.size()));
}

// Adds a single stage wave in which one slot may carry a given HP value. The own range is set to
// its default before the wave is added.
void Group5Handlers::OnHeldUnitWave(Packet& packet)
{
    NetClient::SetStateFlag(0);
    PacketCodec::ReadByte(packet.body);
    const uint16_t stageId = PacketCodec::ReadUInt16(packet.body);
    const uint8_t held = PacketCodec::ReadByte(packet.body);
    const uint32_t startValue = PacketCodec::ReadUInt32(packet.body);
    BattleMgr* mgr = Group5Battle();
    mgr->SetDefaultOwnRange();
    BattleMgr::GroupPlacement how;
    // The slot byte is 1-based: 3 becomes index 2, while 0 or a number past the last slot becomes
    // -1, meaning no held slot.
    how.heldSlot = held >= 1 && held <= BattleMgr::kSlotCount ? held - 1 : -1;
    how.heldHp = startValue;
    how.withStageValue = false;
    mgr->AddStageWave(stageId, how);
}

void Group5Handlers::OnFightEntries(Packet& packet)
{
    // The 4 bytes ahead of the attributes are the two index bytes and the two-byte word.
    constexpr int32_t kEntryBytes = 4 + BattleAttrEntry::kWireSize;
    // The attributes are copied byte for byte into the struct below, so its size must equal the
    // wire size. A member that adds padding or length stops the build here instead of shifting
    // values.
    static_assert(sizeof(BattleAttrEntry) == BattleAttrEntry::kWireSize);
    const int32_t count = Bounded(packet.body, PacketCodec::ReadByte(packet.body), kEntryBytes);
    BattleUnitStateList entries;
    entries.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        BattleUnitState entry;
        // Init gives the fields that the packet does not carry a defined start before the received
        // ones are written over it.
        entry.Init(0);
        entry.indexA = PacketCodec::ReadByte(packet.body);
        entry.indexB = PacketCodec::ReadByte(packet.body);
        entry.word1 = PacketCodec::ReadUInt16(packet.body);
        uint8_t detail[BattleAttrEntry::kWireSize];
        for (uint8_t& byte : detail)
            byte = PacketCodec::ReadByte(packet.body);
        std::memcpy(&entry.core.attrs, detail, sizeof detail);
        entries.push_back(entry);
    }
    // Without a record store the decoded entries are simply dropped.
    if (!BattleRecordStore::HasInstance())
        return;
    for (const BattleUnitState& entry : entries)
        BattleRecordStore::get_Instance()->AddUnitRecordB(entry);
}

namespace
{
// A received unit list as read: the entries' bytes (bounded by the body) and the cleaned name.
struct ReceivedList
{
    std::vector<uint8_t> entries;
    int32_t count = 0;
    System::String* name = nullptr;
};

// Reads count, entries and name in that order; the name comes after the entries, so they must be
// consumed in full first. Used for one side by OnSideUnits and for both by OnOpponentBattle.
ReceivedList ReadReceivedList(PacketReader& body)
{
    ReceivedList list;
    list.count = Bounded(body, PacketCodec::ReadByte(body), BattleMgr::kReceivedEntryBytes);
    list.entries.resize(static_cast<size_t>(list.count) * BattleMgr::kReceivedEntryBytes);
    for (uint8_t& byte : list.entries)
        byte = PacketCodec::ReadByte(body);
    list.name = PacketCodec::ReadFixedString(body, kNameUnits, true);
    return list;
}

BattleMgr::UnitRow* BuildSide(int32_t side, const ReceivedList& list, bool byPosition)
{
    return Group5Battle()->BuildReceivedSide(side, list.entries.data(), list.count, list.name, byPosition);
}
} // namespace

// Builds one side from a received list, placed by position, and adds it as a formation. The list
// is read before the side is checked, and an unknown side changes nothing.
void Group5Handlers::OnSideUnits(Packet& packet)
{
    NetClient::SetStateFlag(0);
    const int32_t side = SideIndexOf(PacketCodec::ReadByte(packet.body));
    const ReceivedList list = ReadReceivedList(packet.body);
    if (side < 0)
        return;
    BattleMgr* mgr = Group5Battle();
    BattleMgr::UnitRow* row = BuildSide(side, list, true);
    // The enemy's list sets the opponent name and adds a round entry, while the own side's list
    // blanks the name. The name that remains is therefore decided by whichever packet comes later.
    if (side == 1)
    {
        mgr->SetOpponentName(list.name);
        mgr->AddRoundEntry(BattleRoundEntry{});
    }
    else
        mgr->SetOpponentName(System::String::GetEmpty());
    mgr->AddFormation(side == 1, row);
}

// Sets up and starts a whole battle from one packet, with no separate start message. A first byte
// other than 1 leaves everything but the state flag untouched.
void Group5Handlers::OnOpponentBattle(Packet& packet)
{
    constexpr int32_t kOpponentBattleMode = 5;
    NetClient::SetStateFlag(0);
    if (PacketCodec::ReadByte(packet.body) != 1)
        return;
    // This byte only selects the battle kind from the data tables; the manager's mode is the
    // constant above.
    const uint8_t mode = PacketCodec::ReadByte(packet.body);
    BattleSeedState seed{};
    seed.tableIndex = PacketCodec::ReadByte(packet.body);
    seed.position = PacketCodec::ReadByte(packet.body);
    seed.step = PacketCodec::ReadByte(packet.body);
    // Both lists are decoded before a running battle is quit, own side first as on the wire.
    const ReceivedList own = ReadReceivedList(packet.body);
    const ReceivedList enemy = ReadReceivedList(packet.body);

    BattleMgr* mgr = Group5Battle();
    // As the start reply does: a battle still on is finished before this one is set up.
    if (mgr->IsBattleStarted() || mgr->IsInBattle())
        BattleTurnMgr::get_Instance()->Quit();
    mgr->SetBattleMode(kOpponentBattleMode);
    mgr->SetServerPaced(false);
    mgr->SetBattleKind(DataMgr::get_Instance()->GetBattleMode(mode));
    mgr->ResetBattle();
    GameEventHub::get_Instance()->RaiseSceneEvent(kBattleReplyEvent);
    PlayerDataMgr::get_Instance()->SetBattleSeed(seed);
    // Both rows are built after the reset, and neither is placed by position, unlike those of
    // OnSideUnits.
    BattleMgr::UnitRow* ownRow = BuildSide(0, own, false);
    BattleMgr::UnitRow* enemyRow = BuildSide(1, enemy, false);
    mgr->AddRoundEntry(BattleRoundEntry{});
    mgr->AddFormation(false, ownRow);
    mgr->AddFormation(true, enemyRow);
    mgr->StartBattleRoutine();
}

namespace
{
// Null until SetFlagGroupWindowRedraw installs a function; OnFlagGroup then skips the redraw.
Group5Handlers::WindowRedraw g_FlagGroupWindowRedraw = nullptr;
} // namespace

void Group5Handlers::OnFlagGroup(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) != 1)
        return;
    const uint16_t id = PacketCodec::ReadUInt16(packet.body);
    // An id without a group sets no flags, but the window below is still redrawn.
    if (const FlagGroup* group = FlagGroupMgr::get_Instance()->Find(id))
        group->SetFlags();
    if (g_FlagGroupWindowRedraw == nullptr || !UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    // A hidden window is left alone, so the hook runs only for one that is on screen.
    if (ui->IsWindowVisible(kFlagGroupWindowId))
        g_FlagGroupWindowRedraw(ui->GetWindow(kFlagGroupWindowId));
}

void Group5Handlers::SetFlagGroupWindowRedraw(WindowRedraw redraw)
{
    g_FlagGroupWindowRedraw = redraw;
}

void Group5Handlers::OnPlayerList(Packet& packet)
{
    NetClient::SetStateFlag(0);
    BattleMgr* mgr = Group5Battle();
    const uint8_t marker = PacketCodec::ReadByte(packet.body);
    // The smallest entry is 1 + 4 + 32 + 1 = 38 bytes, so 100 bytes left allow at most 2 players,
    // whatever the count byte says. This also limits the array allocated next.
    const int32_t count = Bounded(packet.body, PacketCodec::ReadByte(packet.body), kPlayerEntryMinimum);
    System::ArrayOf<BattlePlayerEntry>* players = System::ArrayOf<BattlePlayerEntry>::New(count);
    int32_t read = 0;
    for (; read < count; ++read)
    {
        BattlePlayerEntry& player = players->Data()[read];
        player.side = PacketCodec::ReadByte(packet.body);
        player.playerId = PacketCodec::ReadUInt32(packet.body);
        player.name = PacketCodec::ReadFixedString(packet.body, kNameUnits, true);
        // Unit data varies in length per player, so it is bounded separately by what is left at
        // this point.
        const int32_t units =
            Bounded(packet.body, PacketCodec::ReadByte(packet.body), BattlePlayerEntry::kUnitEntryBytes);
        player.units = System::ArrayOf<uint8_t>::New(units * BattlePlayerEntry::kUnitEntryBytes);
        for (int32_t b = 0; b < player.units->GetLength(); ++b)
            player.units->Data()[b] = PacketCodec::ReadByte(packet.body);
    }
    // The round entry is added only if the marker maps to side number 2, and before the players
    // are set up.
    if (mgr->SideNumberOf(marker) == 2)
        mgr->AddRoundEntry(BattleRoundEntry{});
    mgr->SetupFromPlayerList(players);
}

void Group5Handlers::OnOwnTeam(Packet& packet)
{
    NetClient::SetStateFlag(0);
    PacketCodec::ReadByte(packet.body);
    const uint8_t percent = PacketCodec::ReadByte(packet.body);
    // The byte is a percentage around 100 and is passed on as a signed difference: 120 gives 20,
    // 80 gives -20.
    Group5Battle()->SetupOwnSide(percent - 100);
}

void Group5Handlers::OnBattleModes(Packet& packet)
{
    const int32_t count = Bounded(packet.body, PacketCodec::ReadByte(packet.body), 1);
    std::vector<BattleModeRecord> records(static_cast<size_t>(count));
    // Records are filled as raw bytes, so the record's byte array defines the wire layout.
    for (BattleModeRecord& record : records)
        for (uint8_t& byte : record.bytes)
            byte = PacketCodec::ReadByte(packet.body);
    DataMgr::get_Instance()->SetBattleModes(records.data(), count);
}

void Group5Handlers::OnOptionA(Packet& packet)
{
    // Only 1 switches the option on; every other value switches it off.
    PlayerDataMgr::get_Instance()->SetOptionFlagA(PacketCodec::ReadByte(packet.body) == 1);
}

void Group5Handlers::OnOptionB(Packet& packet)
{
    PlayerDataMgr::get_Instance()->SetOptionFlagB(PacketCodec::ReadByte(packet.body) == 1);
}

void Group5Handlers::OnReportLine(Packet& packet)
{
    // The line is read whether or not a record store exists to keep it.
    System::String* line = PacketCodec::ReadString(packet.body);
    if (BattleRecordStore::HasInstance())
        BattleRecordStore::get_Instance()->AddTextLine(line);
}

// The text is read and then discarded; nothing is stored or shown.
void Group5Handlers::OnReportText(Packet& packet)
{
    PacketCodec::ReadString(packet.body);
}

void Group5Handlers::Register()
{
    struct Entry
    {
        uint8_t subtype;
        PacketHandler handler;
    };
    // The array size is fixed by kHandlerCount, so the two must change together: too many rows do
    // not compile, and too few leave zeroed rows that would be registered as subtype 0 with a null
    // handler.
    static const Entry kEntries[kHandlerCount] = {
        {1, &OnStartReply},       {2, &OnWaveEndReply},  {3, &OnResultCode},      {4, &OnRequestCode},
        {5, &OnRoundSubmitted},   {6, &OnOneByte},       {7, &OnOneByte},         {8, &OnOneByte},
        {9, &OnOneByte},          {10, &OnResultCode},   {11, &OnOneByte},        {12, &OnFlagGroup},
        {20, &OnRound},           {21, &OnWaitingTurn},  {22, &OnOneByte},        {23, &OnThreeBytes},
        {24, &OnCaptionedActions}, {30, &OnStart},       {31, &OnStageWaves},     {32, &OnExplicitWave},
        {33, &OnSideUnits},       {34, &OnHeldUnitWave}, {35, &OnPlayerList},     {36, &OnOwnTeam},
        {52, &OnOpponentBattle},  {100, &OnBattleModes}, {200, &OnOptionA},       {201, &OnOptionB},
        {210, &OnReportLine},     {211, &OnFightEntries}, {212, &OnReportText},
    };
    // The start and wave-end replies answer the client's 5/1 and 5/2 once each: a duplicate
    // never prepares a second battle or moves on by a second wave.
    for (const Entry& entry : kEntries)
    {
        if (entry.subtype == 1 || entry.subtype == 2)
            NetClient::RegisterReplyHandler(kGroup, entry.subtype, entry.handler);
        else
            NetClient::RegisterHandler(kGroup, entry.subtype, entry.handler);
    }
}
