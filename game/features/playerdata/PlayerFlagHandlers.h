// PlayerFlagHandlers: the receive handlers of message group 6, the player's progress bytes (the
// nibble table, two 4-bit values a byte), the second flag set (the progress bits), the boards and
// the purchase offer:
// - 6/1: UInt32 (ignored), op byte, bit UInt16: op 1 sets flag `bit` of the second set, op 2
//   clears it, other ops change nothing; op 1 also sets feature state 14 with the bit; the
//   stages' stars then follow (RefreshStageStars);
// - 6/2: op byte; op 1 only: one compressed block holding 512 progress bytes, then 512 bytes of
//   the second flag set (a block that does not inflate, or holds fewer bytes, changes nothing),
//   then every stage's stars are counted (ComputeStageStars);
// - 6/3: index UInt16, value byte: one progress byte (an index past the bytes changes nothing),
//   then the stage windows' step;
// - 6/4, 6/8: op byte; op 1 runs the stage windows' step of each (installed by the stage
//   feature: window 42's strip cells, window 45); 6/5, 6/9: a byte read and dropped;
// - 6/6: op byte; op 1 only: the board rows A (as the board message of group 19 reads them)
//   and window 50 with [0], also for 0 rows;
// - 6/7: kind byte; kind 0 nothing, else price UInt32, used byte, limit byte: the offer is
//   kept; used = limit shows the limit offer (even when the player cannot pay), else a price
//   above the player's amount of the kind the shortage, else the confirmation.
// Bodies shorter than their fields read zeros. The stage step of 6/3 refreshes windows 60, 45, 48
// and 42 in this order, each while shown (RepeatRunMgr::RefreshWindows and the windows its
// start-up adds). An announced flag change is passed to the installed listener (op, bit). Static; main thread.
#pragma once

#include <cstdint>

struct Packet;

class PlayerFlagHandlers
{
public:
    static constexpr uint8_t kGroup = 6;
    static constexpr int32_t kBlockBytes = 512;

    // The window steps of the stage replies; a null step does nothing.
    struct StageWindowSteps
    {
        void (*afterProgressByte)() = nullptr; // 6/3
        void (*chestClaimed)() = nullptr;      // 6/4 op 1
        void (*detailRefresh)() = nullptr;     // 6/8 op 1
    };

    static void Register();
    static void SetStageWindowSteps(const StageWindowSteps& steps);
    // Told of every 6/1 (op, bit) after it is applied; null: none.
    static void SetFlagChangeListener(void (*listener)(uint8_t op, uint16_t bit));

    static void OnFlagBit(Packet& packet);
    static void OnFlagBlocks(Packet& packet);
    static void OnProgressByte(Packet& packet);
    static void OnRefreshNotice(Packet& packet);
    static void OnChestReply(Packet& packet);
    static void OnStageDetailReply(Packet& packet);
    static void OnBoards(Packet& packet);
    static void OnPurchaseOffer(Packet& packet);
};
