// PlayerReplyHandlers: the receive handlers of message group 4 that answer the player's own
// requests with a code (a code byte first; msg N is text N as a tip of style 7):
// - 4/18 and 4/27: a byte, nothing more;
// - 4/36 (a talent learned): code 1 raises TalentLearnedChanges (window 33, while loaded,
//   redraws the learned level: TalentTreeWindow::OnLearnSucceeded), then msg 28144; other codes
//   msg 68739;
// - 4/65: code 1 goes back one window and recomputes the current formation's units; other
//   codes a fixed text;
// - 4/132: code 1 a fixed text, 2 msg 28079, 3 msg 28080, others nothing;
// - 4/151: the event-script run is reset and the UI goes back to the main window, whatever the
//   code;
// - 4/167: the network client's state flag drops to 0 before the code is read; codes 1-9 show
//   msg 230665 + code, any other code its decimal digits;
// - 4/26 (a unit's title raised): feature state 19 with 0 whatever the byte;
// - 4/67 (a lineup slot's grade raised): code 1 msg 68726, other codes nothing.
// The windows these replies also refresh (13, 14, 22) come with their features: the player info
// window hears of an accepted 4/132 through the texts listener. Static; main thread.
#pragma once

#include "game/features/events/HubChannel.h"

#include <cstdint>

struct Packet;

// A talent learned (4/36 with code 1).
struct TalentLearned
{
};

class PlayerReplyHandlers
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint32_t kResetDoneText = 28144;
    static constexpr uint32_t kResetFailedText = 68739;
    static constexpr uint32_t kNameTooLongText = 28079;
    static constexpr uint32_t kNameInvalidText = 28080;
    static constexpr uint32_t kStateCodeTextBase = 230665;
    static constexpr uint32_t kSlotUpgradedText = 68726;
    static constexpr int32_t kTitleRaisedState = 19;

    static void Register();
    // Runs after the tip of an accepted 4/132 (code 1; null: none).
    static void SetTextsAcceptedListener(void (*listener)());
    // Gets the result code of a 4/26 before the feature state is set (null: none).
    static void SetTitleResultListener(void (*listener)(uint8_t code));

    static void OnIgnoredByte(Packet& packet);
    static void OnResetReply(Packet& packet);
    // The change event of a talent learned (4/36 with code 1).
    static HubChannel<TalentLearned>& TalentLearnedChanges();
    static void OnFormationConfirmed(Packet& packet);
    static void OnNameReply(Packet& packet);
    static void OnBackToMain(Packet& packet);
    static void OnStateCode(Packet& packet);
    static void OnTitleRaised(Packet& packet);
    static void OnSlotUpgraded(Packet& packet);

    // The fixed texts.
    static const char* FormationRefusedText() { return "The formation could not be changed."; }
    static const char* NameChangedText() { return "Your name has been changed."; }
};
