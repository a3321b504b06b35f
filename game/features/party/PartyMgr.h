// PartyMgr: the player's party (team), a plain singleton created on first use. The server owns
// the party and sends it in message group 7 (PartyHandlers read the bodies); this is the client's
// copy: three member slots (slot index 0 is the leader; a player id of 0 marks an empty slot),
// the state byte (1: the party is formed), the option byte, the candidate list of the last
// search, the target of the last invite or application and the inviter whose invitation waits.
//
// - ApplyMembers replaces all three slots: a record with id 0 clears its slot.
// - SetMember ignores a record whose slot index lies outside 0-2.
// - RemoveMember of the player's own id disbands the party locally.
// - SetCandidates replaces the list: entries of id 0 are dropped, a repeated id replaces the
//   earlier entry in its place (keeping its requested mark), then requested entries come first.
// - ShowInvitation from the player's own id is ignored.
// - The party button reads text 21074 with no members, else text 21518 formatted with the count.
// Messages go through TextUtil's tip handler in style 7 (the prompt manager's message). Window 35
// (the party window, a PartyView) is opened with {1} for a candidate list when it is not showing,
// else it shows the list; the whole party, a slot, a departure, the option and the counter are
// passed on to it as they arrive. The title text of a member and the relation mark come with the title
// table's texts and the contact list. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class SceneActor;
class PartyView;

namespace NuvraEngine
{
class Sprite;
}

// One party slot.
struct PartyMemberRecord
{
    uint32_t playerId;
    int32_t slotIndex;
    System::String* name;
    uint16_t titleId;
    System::String* titleText;
    int32_t level;
    uint16_t entryId;
    uint16_t lookIndex;
    bool relationMark;
    uint8_t byteA;
    uint8_t byteB;
    uint8_t byteC;
    // The OLE Automation day count the server sent.
    double time;

    static void RegisterClass(Runtime::ClassBuilder<PartyMemberRecord>& builder);
};

// One entry of the candidate list of a party search.
struct PartyCandidateRecord
{
    uint32_t playerId;
    System::String* name;
    uint16_t value1;
    uint8_t byte1;
    uint16_t value2;
    uint16_t value3;
    bool relationMark;
    bool requested;
    uint8_t byte2;

    // Entries are the same entry when their player ids are.
    bool Equals(const PartyCandidateRecord& other) const { return playerId == other.playerId; }

    static void RegisterClass(Runtime::ClassBuilder<PartyCandidateRecord>& builder);
};

class PartyMgr final : public Singleton<PartyMgr>
{
public:
    static constexpr int32_t kMemberCount = 3;
    static constexpr uint8_t kGrouped = 1;
    static constexpr uint8_t kGroup = 7;
    static constexpr int32_t kPartyWindow = 35;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kInviteSentText = 20882;
    static constexpr uint32_t kNoMembersText = 21074;
    static constexpr uint32_t kMemberCountText = 21518;
    static constexpr uint32_t kDisbandedText = 21433;
    static constexpr uint32_t kInvitationTitleText = 21321;
    static constexpr uint32_t kInvitationText = 21320;
    static constexpr uint32_t kInvitationAcceptText = 20688;
    static constexpr int32_t kInviterColor = 76;

    PartyMgr();

    // Queries.
    PartyMemberRecord GetMember(int32_t slot) const;
    // The icon of the slot's member: the look of the member's entry (its record's icon list at
    // the member's look index) as the icon sprite of that look's icon row; null for an empty slot,
    // a slot outside the three, a look past the list or an icon id without a row.
    NuvraEngine::Sprite* GetMemberIcon(int32_t slot) const;
    int32_t CountMembers() const;
    bool IsInParty() const { return inParty != 0; }
    bool IsLeader() const;
    uint32_t GetLeaderId() const { return IsInParty() ? GetMemberId(0) : 0; }
    System::String* GetLeaderName() const;
    // The scene actor of the leader's player (slot 0), through the lookup the world installs;
    // null out of a party, without a lookup or when the scene holds no such actor.
    SceneActor* GetLeaderActor() const;
    using ActorLookup = SceneActor* (*)(uint32_t playerId);
    static void SetActorLookup(ActorLookup lookup);
    // The party window, through the lookup it installs; null without one or without the window.
    using ViewLookup = PartyView* (*)();
    static void SetViewLookup(ViewLookup lookup);
    static PartyView* View();
    System::String* GetMemberName(uint32_t playerId) const;
    bool IsMember(uint32_t playerId) const;
    bool HasMemberLevelAtLeast(int32_t level) const;
    uint8_t GetState() const { return state; }
    bool IsStateOne() const { return state == kGrouped; }
    bool IsGrouped() const { return IsStateOne(); }
    uint8_t GetOption() const { return option; }
    void SetOption(uint8_t value) { option = value; }
    int32_t GetListMode() const { return listKind; }
    uint32_t GetTargetId() const { return targetId; }
    uint32_t GetInviterId() const { return inviterId; }
    int32_t GetCandidateCount() const;
    PartyCandidateRecord GetCandidate(int32_t index) const;
    PartyCandidateRecord FindCandidate(uint32_t playerId) const;
    int32_t IndexOfCandidate(uint32_t playerId) const;
    // The member id in the slot (0 outside 0-2 or when empty).
    uint32_t GetMemberId(int32_t slot) const;
    // Stores only the id of a slot (outside 0-2: ignored), as the staged battle scripts' checks
    // read it.
    void SetMemberId(int32_t slot, uint32_t id);
    // Slot 0 holds the player's own number.
    bool IsPlayerFirst() const { return IsLeader(); }
    System::String* GetPartyButtonText() const { return partyButtonText; }

    // Requests (group 7).
    void SendInvite(uint32_t playerId);
    void SendApply(uint32_t playerId);
    void LeaveOrRemove(int32_t slot);
    void RequestCandidates(uint8_t kind);
    void RequestMemberAction(int32_t slot);
    void AnswerInvitation(int32_t button);
    void SendOption(uint8_t value);
    void SendToggleState();
    void RequestCandidate(int32_t index);

    // What the group-7 messages change.
    void SetState(uint8_t value);
    void ApplyMembers(const PartyMemberRecord* records, int32_t count);
    void SetMember(const PartyMemberRecord& record, bool updateButton);
    void RemoveMember(uint32_t playerId);
    void Disband();
    void Reset();
    void SetCandidates(int32_t kind, const PartyCandidateRecord* entries, int32_t count);
    void OnApplyResult(uint8_t result);
    void OnInviteAnswer(uint8_t kind);
    void OnRequestAnswered(int32_t kind, uint32_t playerId);
    void OnOptionResult(uint8_t value);
    // The counter value of 7/14 (the window's first counter).
    void OnCounter(uint8_t value);
    // The whole party reached the window: each slot filled or cleared, the option selected, and
    // everything redrawn when the state byte changed with it.
    void ShowPartyInView(bool stateChanged) const;
    void ShowInvitation(uint32_t inviter, System::String* inviterName);
    void SetInviter(uint32_t inviter) { inviterId = inviter; }
    void ClearInviter() { inviterId = 0; }
    void UpdatePartyButton();

    // Shows text id (formatted with the text when given) in the party's message style.
    static void ShowText(uint32_t id, System::String* argument = nullptr);

    static void RegisterClass(Runtime::ClassBuilder<PartyMgr>& builder);

private:
    void ClearSlot(int32_t slot);
    void PutCandidate(const PartyCandidateRecord& entry);
    static uint32_t OwnId();

    System::ArrayOf<PartyMemberRecord>* slots;
    System::Collections::Generic::List<PartyCandidateRecord>* candidates;
    System::String* partyButtonText = nullptr;
    uint8_t option = 0;
    uint8_t state = 0;
    uint32_t targetId = 0;
    uint32_t inviterId = 0;
    uint8_t inParty = 0;
    int32_t listKind = 0;
};

// Registers the party's classes in the game's assembly; later calls do nothing.
void RegisterPartyClasses();
