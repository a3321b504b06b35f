// InvitationMgr: invitations from other players (4/140, kinds 1-9) as a three-button dialog, the
// player's answer (4/141) and the server's verdict on it (4/141 received), a plain singleton.
// At most one invitation is on screen: a repeat of the shown one while window 1 is visible does
// nothing; a new one first declines the shown one (answer code 2). Invitations are declined
// without a dialog while the invitation setting (flag 12 of the saved settings) is off, while an
// event script runs or while a battle is in progress. Kind 1 (the party's) is recorded with the
// party manager, kind 3 carries an extra value, choice and text. An invitation that names the
// player's own id, or no id, is ignored. The 4/141 answer body: code 1, 2 or 3 for the dialog's
// answers 0, 1 and 2 (other answers send nothing), the inviter id, the kind, and for kind 3 the
// extra value. Verdict texts go out as the prompt manager's message (style 7). A body too short
// for its fields reads zeros and empty texts (the network reader's rule). Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

struct Packet;
struct PacketReader;

namespace System
{
class String;
}

class InvitationMgr final : public Singleton<InvitationMgr>
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kInvitationSubtype = 140;
    static constexpr uint8_t kAnswerSubtype = 141;
    static constexpr int32_t kDialogWindow = 1;
    static constexpr int32_t kSettingFlag = 12;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr uint8_t kPartyKind = 1;
    static constexpr uint8_t kChoiceKind = 3;
    static constexpr uint32_t kChoiceOneText = 20948;
    static constexpr uint32_t kChoiceOtherText = 20949;
    // The verdict of a code without a text of its own: this text followed by the code.
    static constexpr const char* kUnknownCodePrefix = "Invitation answer ";

    InvitationMgr();

    void OnInvitation(PacketReader& body);
    // answer 0, 1, 2 (the dialog's buttons); id 0 stands for the shown invitation's id.
    void Respond(int32_t answer, uint32_t id);
    void OnDialogButton(int32_t value);
    static void OnAnswerResult(PacketReader& body);
    uint8_t GetShownKind() const { return shownKind; }
    bool IsShowing() const { return showing; }
    uint32_t GetInviterId() const { return inviterId; }
    uint16_t GetExtra16() const { return extra16; }
    System::String* GetExtraText() const { return extraText; }
    // The dialog text last built.
    System::String* GetDialogText() const { return dialogText; }
    void Clear();

    static void OnInvitationMessage(Packet& packet);
    static void OnAnswerMessage(Packet& packet);
    static void RegisterHandlers();

    static void RegisterClass(Runtime::ClassBuilder<InvitationMgr>& builder);

private:
    System::String* BuildText(PacketReader& body);
    void SendAnswer(int32_t answer, uint32_t id, uint8_t answeredKind);
    static bool MayShow();

    uint8_t shownKind = 0;
    bool showing = false;
    uint8_t kind = 0;
    uint32_t titleTextId = 0;
    uint32_t formatTextId = 0;
    uint32_t inviterId = 0;
    System::String* inviterName = nullptr;
    uint16_t extra16 = 0;
    System::String* extraText = nullptr;
    System::String* dialogText = nullptr;
};

// Registers the invitation manager's class; later calls do nothing.
void RegisterInvitationClasses();
