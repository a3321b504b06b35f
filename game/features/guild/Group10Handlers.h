// Group10Handlers: the guild replies of message group 10 built so far: the guild list (10/1),
// the create reply (10/2), the apply reply (10/3), the answered applications (10/4, 10/6), the
// cancel reply (10/5), the replies shown as texts only (10/7, 10/9), leaving (10/8), the own
// guild (10/11), the member list (10/12), the applicants (10/13), the settings (10/14), the
// notice (10/15), the rights (10/16), the join settings (10/17), a rank change (10/18), the
// search reply (10/19: the summary dialog, or the guild's name into a letter the mail window shows
// when its answer hook takes it), the player's
// membership (10/20, pushed), a member joined or left (10/21, pushed), the event log
// (10/23), the applicants cleared (10/27), the guild ranking (10/30) and a number shown in a
// dialog (10/31, pushed). Each reads its body positionally (a value past the body reads as 0, a
// text as empty); a counted list never announces more records than the body's bytes hold (the
// count is cut to what is left), so no record is invented from missing bytes, and the membership
// push cut before its rank changes nothing. A result a handler does not list changes nothing and
// shows nothing; messages are shown with the prompt manager in style 7. While window 137 is loaded
// the directory, own-group, member, applicant, answered and cleared-request and notice replies
// refresh it, the apply and cancel replies refill the line of the group applied to, and a cancel
// reply asks for the directory of its kind again (10/1). A rank change
// naming a post past 3 is ignored. Register also hands the member rows' button to the guild's
// ViewMember (nothing for the player's own id).
// Static; main thread.
// Block 3 of the game's features.
#pragma once

#include <cstdint>

struct Packet;

namespace System
{
class String;
}

class Group10Handlers
{
public:
    static constexpr uint8_t kGroup = 10;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kNameLength = 16;
    static constexpr int32_t kNoticeLength = 50;
    static constexpr int32_t kMemberBytes = 71;
    static constexpr int32_t kRankEntryBytes = 7;
    static constexpr int32_t kRankEntries = 30;
    static constexpr int32_t kFeatureStateKind = 8;
    static constexpr uint32_t kJoinSettingsText = 210036;
    static constexpr const char* kRankingRefusedText = "The legion ranking cannot be shown now.";

    static constexpr int32_t kSummaryBytes = 73;
    static constexpr int32_t kApplicantBytes = 71;
    // A log entry's least bytes: type, template id, time.
    static constexpr int32_t kLogEntryBytes = 13;
    static constexpr uint32_t kRankNameText = 20961;

    static constexpr const char* kApplicantsClearRefused = "Only officers can clear the applications.";
    static constexpr const char* kApplicantsClearFailed = "The applications could not be cleared.";

    static void Register();
    static constexpr int32_t kHandlerCount = 24;
    static constexpr uint32_t kSearchMissText = 210046;
    static constexpr uint32_t kRewardText = 210558;
    static constexpr uint32_t kRewardTitle = 210415;
    static constexpr int32_t kDialogStyle = 4;

    static void OnExpelResult(Packet& packet);
    static void OnLeaveResult(Packet& packet);
    static void OnPlayerActionResult(Packet& packet);
    static void OnSettings(Packet& packet);
    static void OnNotice(Packet& packet);
    static void OnRankChanged(Packet& packet);
    static void OnMemberPush(Packet& packet);
    static void OnApplicantsCleared(Packet& packet);

    static void OnGuildList(Packet& packet);
    static void OnApplyResult(Packet& packet);
    static void OnApplicantAccepted(Packet& packet);
    static void OnApplicantRefused(Packet& packet);
    static void OnApplicants(Packet& packet);
    static void OnLog(Packet& packet);
    static void OnOwnGuild(Packet& packet);
    static void OnMembers(Packet& packet);
    static void OnRights(Packet& packet);
    static void OnJoinSettings(Packet& packet);
    static void OnRanking(Packet& packet);
    static void OnCreateResult(Packet& packet);
    static void OnCancelResult(Packet& packet);
    static void OnMembership(Packet& packet);
    static void OnRewardNotice(Packet& packet);
    static void OnSearchResult(Packet& packet);

    // Offered each found guild of 10/19 (its tag and name) before the summary dialog; true when
    // it took the answer (no dialog then). Null uninstalls.
    using SearchAnswerHook = bool (*)(uint8_t tag, System::String* name);
    static void SetSearchAnswerHook(SearchAnswerHook hook);
};

// Registers the guild's classes and the ranking's in the game's assembly; later calls do nothing.
void RegisterGroup10Classes();
