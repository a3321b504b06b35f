// LineupHandlers: the lineup's part of message group 4, with the windows most of its replies go to
// (window 13's team panel, windows 28 and 31), so among the lineup's views:
// - 4/9 save reply: result byte; result 1 then the lineup index byte, handed to
//   LineupMgr::OnLineupSaveReply (a reply no pending save awaits is ignored); other results
//   change nothing;
// - 4/13 activation reply: one byte (not used); the current lineup becomes the active one and
//   its working copy is stored into the player data;
// - 4/8 item attached: result byte; 1 attaches the pending item (LineupMgr::OnItemAttached);
// - 4/51 training collect: result byte and code byte; result 1 hands the code to window 28
//   (SlotItemTrainingWindow::OnCollectResult) while it is registered;
// - 4/52 item slots: mode byte, content byte (the slot's owner), roster index UInt16, byte,
//   Int32, byte; mode 1 is for the slot windows and leaves the manager (the five values after
//   the mode to window 28, SlotItemTrainingWindow::OnSlotStatus, and the roster index to window
//   31, SlotItemStageUpWindow::OnSlotQueryReply, each while it is visible); other modes fill the
//   next pending slot;
// - 4/53 stage-up result: one byte, to window 31 (OnStageUpResult) while it is visible; an
//   empty body is refused;
// - 4/66 assist list: six entries of three bytes (effect id, value, hero slot);
// - 4/150 secondary lineup: six members (id UInt16, value byte, cell byte), one player item
//   record and a UInt16 value; a member naming a cell outside 0..8 (255 = none) or a cell
//   twice refuses the message (the secondary lineup stays as it was); else window 13 opens in
//   mode 2.
// - 4/152 team members: code; code 1: three members (UInt32 id, a fixed text of 16 characters,
//   two units of 11 bytes: level, grade, power, unit type id, position), into window 13's team
//   formation panel, then its entries applied and the grid's colliders refreshed;
// - 4/153 team positions: code; code 1: six position bytes, then the entries applied;
// - 4/154 a member's second unit: code; code 1: UInt32 member id and one unit, then the
//   entries applied.
// The team replies need window 13 (else nothing); their bodies are refused whole when shorter
// than their fields, and codes other than 1 change nothing.
// After every 4/12 (the player data's handler) the current lineup follows the active one.
// Bodies shorter than their fields read zeros. Static; main thread.
#pragma once

#include <cstdint>

struct Packet;

class LineupHandlers
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kSaveReply = 9;
    static constexpr uint8_t kActivateReply = 13;
    static constexpr uint8_t kItemAttached = 8;
    static constexpr uint8_t kCollectResult = 51;
    static constexpr uint8_t kItemSlots = 52;
    static constexpr uint8_t kStageUpResult = 53;
    static constexpr uint8_t kAssistList = 66;
    static constexpr uint8_t kSecondaryLineup = 150;
    static constexpr uint8_t kTeamMembers = 152;
    static constexpr uint8_t kTeamPositions = 153;
    static constexpr uint8_t kTeamSecondUnit = 154;

    // Stores the handlers in the network client's table and installs the 4/12 listener.
    static void Register();
    static void OnSaveReply(Packet& packet);
    static void OnActivateReply(Packet& packet);
    static void OnItemAttached(Packet& packet);
    static void OnCollectResult(Packet& packet);
    static void OnItemSlots(Packet& packet);
    static void OnStageUpResult(Packet& packet);
    static void OnAssistList(Packet& packet);
    static void OnTeamMembers(Packet& packet);
    static void OnTeamPositions(Packet& packet);
    static void OnTeamSecondUnit(Packet& packet);
    static void OnSecondaryLineup(Packet& packet);
};
