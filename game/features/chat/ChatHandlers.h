// ChatHandlers: the chat's receive handlers of message group 8: chat lines (8/1), voice
// permission and hand-off (8/2), the text notices (8/30 with number arguments, 8/32 with typed
// ones, 8/33 ready texts), window 104's message box (8/10 the state reply; 8/11 the mails and
// notices, kinds 1 and 3 with a UInt16 count, and their results, kinds 2 and 4 with a byte count;
// 8/53 letters from other players with a UInt16 count; every count bounded by the bytes left)
// and the block list (8/54). Each reads its body in wire order (short
// bodies read as zeros and empty texts) and calls ChatMgr.
// - 8/1: wire channels 4 and 5 are exchanged (wire 4 is a private line: two player summaries,
//   the sender then the receiver; every other public channel one); wire 255 is a refusal of the
//   player's own line (its code, then voice waits 10 s). Channel 6 is a system line, its text
//   given or by text id (an unknown id: text 980086). Other players' texts lose their rich-text
//   tags (they show as typed); the link kinds are the server's own and keep their rows. While the
//   guide is pending a channel-1 line below the chat level shows tip 220217 and is dropped.
// - 8/31 broadcast lines (only with player flag 1996): kinds 2 and 3 name items, coloured by
//   grade, into text 210265 or 210271; the target bits show them as tips of styles 8 and 7 and a
//   system line. Kinds 1 and 4 name goods records, not among the client's tables yet: nothing.
// - Heads-up notices (8/1 channel 9, 8/30 styles 9, 10 and 12, 8/33 style 8) go to HudNotice,
//   which posts them while the heads-up window is open; 8/30's kinds name the first number, and
//   without one nothing is posted (the chat's line of style 10 neither, when notices are allowed).
// Static; main thread.
#pragma once

#include <cstdint>

struct Packet;

class ChatHandlers
{
public:
    static constexpr uint8_t kGroup = 8;
    static constexpr uint32_t kUnknownSystemText = 980086;
    static constexpr int32_t kHandlerCount = 10;
    static constexpr int32_t kBroadcastFlag = 1996;
    static constexpr uint32_t kBroadcastUnitText = 210264;
    static constexpr uint32_t kBroadcastItemText = 210265;
    static constexpr uint32_t kBroadcastExchangeText = 210271;
    static constexpr uint32_t kBroadcastItemUnitText = 210521;

    static void Register();

    static void OnChatLine(Packet& packet);     // 8/1
    static void OnVoice(Packet& packet);        // 8/2
    static void OnNumberNotice(Packet& packet); // 8/30
    static void OnBroadcast(Packet& packet);    // 8/31
    static void OnTypedNotice(Packet& packet);  // 8/32
    static void OnReadyNotice(Packet& packet);  // 8/33
    static void OnBoxState(Packet& packet);     // 8/10
    static void OnBoxLists(Packet& packet);     // 8/11
    static void OnLetters(Packet& packet);      // 8/53
    static void OnBlockList(Packet& packet);    // 8/54
};
