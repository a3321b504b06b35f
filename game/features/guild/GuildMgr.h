// GuildMgr: the player's guild (the legion manager: the guild is the player's legion) as the
// server reports it, a plain singleton. Built so far: the applicants to the guild (replaced whole
// by the applicant list, emptied by the periodic reset), the guild's record, its member list with
// the rank counters, rank limits, the rights and right-lock tables and the join settings, the
// offered guilds with the ids applied to, the members' detail records, the server flag (15/28)
// and every group-10 request; the group-10 replies land here. The player belongs to a guild
// exactly when the record's id is not 0. The guild window (137, MemberGroupWindow) reads it when a
// page shows; the replies and the server flag refresh the window while it is loaded. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "game/features/guild/GuildApplicant.h"
#include "game/data/tables/KindLevelTable.h"
#include "game/features/guild/GuildRecords.h"

#include <cstdint>

struct PlayerSummary;

namespace System
{
template <class T>
class ArrayOf;
class String;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
}
}

struct LegionRankEntry;

// The change events of the guild's records that window 137 (the registered one) follows.
struct GuildChange
{
    enum class Kind : uint8_t
    {
        // The directory reply: the directory lists again.
        Directory,
        // An application or its cancel answered: the directory's cell of guild pendingId.
        DirectoryCell,
        // The applicants changed: the request list rebuilt.
        Requests,
        // The notice changed.
        Notice,
        // The guild's record: the info tab.
        Info,
        // The member list: the flagged count, and a refresh on the next update.
        Members,
        // The server flag: badge 4 shown when on.
        ServerFlag,
        // A cancel answered: the directory of the window's selected kind asked again.
        Relist,
    };
    Kind kind;
    uint16_t pendingId = 0;
    bool on = false;
};

// The change events window 138 (when visible) follows.
struct GuildActivityChange
{
    enum class Kind : uint8_t
    {
        // Every member-list reply.
        Members,
        // The ranking's reply: its kept entries.
        Ranking,
        // A territory claim accepted: the switch shows on.
        ClaimAccepted,
        // The server's switch state (group 15/27): the switch shows `on`.
        Switch,
        // The player summaries of kind 138 (1/5): the names of the achievements' holders.
        AchievementNames,
    };
    Kind kind;
    System::ArrayOf<LegionRankEntry>* ranking = nullptr;
    System::ArrayOf<PlayerSummary>* summaries = nullptr;
    bool on = false;
};

class GuildMgr final : public Singleton<GuildMgr>
{
public:
    static constexpr int32_t kGuildWindowId = 137;
    static constexpr int32_t kPlayerDetailWindowId = 108;
    // Rank 255 in the rights checks: the player's own rank.
    static constexpr int32_t kOwnRank = 255;
    // The rights the requests need (columns of the rights table).
    static constexpr int32_t kRightNotice = 0;
    static constexpr int32_t kRightPlayerAction = 1;
    static constexpr int32_t kRightClearApplications = 3;
    static constexpr int32_t kRightMemberRank = 4;
    static constexpr int32_t kRightExpel = 5;
    // The expel dialog: title, text (with the member's name), the keep and the expel labels.
    static constexpr uint32_t kExpelTitleText = 210194;
    static constexpr uint32_t kExpelText = 210317;
    static constexpr uint32_t kExpelKeepLabel = 210388;
    static constexpr uint32_t kExpelLabel = 210387;
    static constexpr int32_t kExpelDialogStyle = 4;
    static constexpr uint32_t kNoRightText = 210041;
    // The player's flag that keeps the server flag off without asking.
    static constexpr int32_t kServerFlagOffFlag = 8003;
    // Where the player without a guild is sent (the guild list).
    static constexpr uint16_t kNoGuildDestination = 10009;
    static constexpr int32_t kMostApplications = 5;
    // A unit's state while lent to the guild.
    static constexpr uint8_t kLentState = 4;
    // The lowest of the group's posts (ranks 0 to 3).
    static constexpr uint8_t kLastRank = 3;

    GuildMgr();

    // Replaces the applicants by the list's (null: none); an applicant of id 0 is not kept, a
    // later record of an id replaces the earlier in its place.
    void SetApplicants(System::ArrayOf<GuildApplicant>* list);
    void ClearApplicants();
    int32_t GetApplicantCount() const;
    // The applicant at the index; a zero record outside the list.
    GuildApplicant GetApplicant(int32_t index) const;

    // Stores the guild's record whole: the own-guild reply's (leader and counters zero, the member
    // list counts them afresh), or the stored record with one reply's fields replaced (rights).
    void SetGuildInfo(const GuildInfo& info);
    const GuildInfo& GetGuildInfo() const { return guildInfo; }
    // The member with the id; an all-zero member when there is none.
    GuildMember FindMember(uint32_t id) const;
    int32_t GetMemberCount() const;
    // The member at the index of the list; an all-zero member outside it.
    GuildMember GetMemberAt(int32_t index) const;

    // The member-list reply: an empty or null array changes nothing. Otherwise the list is
    // replaced (a later record of the same id replaces the earlier) and the record's leader and
    // counters are counted afresh from it: role 0 makes the leader, 1 and 2 their own counters,
    // any other role the third (a list with no role 0 leaves no leader). The fetched details are
    // forgotten, and the guild window opened when OpenLegion asked for it. Returns whether the
    // list was taken.
    bool OnMembers(System::ArrayOf<GuildMember>* members);
    // The join-settings reply: the join mode and join-level index.
    void SetJoinSettings(uint8_t mode, uint8_t levelIndex);
    // The settings reply: join mode, join-level index, rights and right locks.
    void SetGuildTables(uint8_t mode, uint8_t levelIndex, const uint8_t (&rights)[27], const uint8_t (&locks)[27]);

    // Kind 1 and 2: that rank's count; 3: the third count; any other kind 1.
    int32_t GetRankCount(int32_t kind) const;
    // Kind 1 and 2: that rank's limit; 3: the third limit minus 1; any other kind 1.
    int32_t GetRankLimit(int32_t kind) const;
    // Whether the rank holds the right: never without a guild; rank 255 is the player's own (the
    // role of the member of the player's id, 0 while the member list has not arrived); rank 0
    // holds every right; a right outside 0-8 none; else the cell of the rights table is 1. A rank
    // past the table counts as the lowest rank (3).
    bool HasRight(int32_t right, int32_t rank) const;
    // Whether the right cannot be changed for the rank (cell of the lock table is 2), rank 255 as
    // above; rank 0 and rights outside 0-8 never.
    bool IsRightLocked(int32_t right, int32_t rank) const;
    // Writes one cell of the rights table locally (row 0 is rank 1); outside 3 x 9 nothing.
    void SetRight(int32_t right, int32_t row, uint8_t value);
    // The rank of the player's own member record (0 without one).
    int32_t GetOwnRank() const;
    // The offered guilds: the list reply replaces them (keyed by id; id 0 is not kept, a later
    // record of an id replaces the earlier). Entries by index follow the keyed store's order.
    void OnGuildList(System::ArrayOf<GuildSummary>* entries);
    int32_t GetListCount() const;
    GuildSummary GetListEntryAt(int32_t index) const;
    GuildSummary GetListEntry(uint16_t id) const;

    // 10/3 with the guild id, kept as the pending id until the reply.
    void ApplyToGuild(uint16_t guildId);
    // The apply reply: result 1 marks the pending guild's entry applied and forgets the pending
    // id (nothing at all when none is pending); every other result, and result 1 that found a
    // pending id, forgets the current guild.
    void OnApplyResult(uint8_t result);
    int32_t GetPendingId() const { return pendingId; }
    // 10/19: by id (the text read as a number, 0 when it is none) or by name.
    static void SearchGuild(bool byId, System::String* text);
    // The search reply: the guild becomes the current one (until an apply reply) and is shown in
    // a dialog (text 210282 with its name, id, level, leader, the tag's text, two values and the
    // join level); without a guild of the player's own the dialog offers applying or cancelling.
    void OnSearchResult(uint8_t tag, const GuildSummary& entry);
    const GuildSummary& GetCurrent() const { return current; }
    // The apply button: the listed guild of the id (else the current one when it is that id, else
    // an unlisted guild): applied 1 cancels, 0 and 2 apply, other marks send nothing.
    void ApplyOrCancel(uint16_t guildId);
    // 10/5 with the guild id, kept as the pending id until the reply.
    void CancelApplication(uint16_t guildId);
    // The cancel reply: result 1 clears the pending guild's applied mark and forgets the pending
    // id; a pending id whose entry is not listed stays pending. Other results: nothing.
    void OnCancelResult(uint8_t result);
    // 10/2 with the name (counted text) and the option byte.
    static void CreateGuild(System::String* name, uint8_t option);
    // The create reply: the result's message (1 the guild founded, 2, 3 and 7 to 11 the refusals;
    // others none); a founded guild is opened (OpenLegion with its window).
    static void OnCreateResult(uint8_t result);
    // The player's membership as the server pushes it: the guild id and rank go to the player's
    // data (id 0: no guild).
    static void OnMembershipChanged(uint16_t guildId, uint8_t rank, System::String* name);

    // 10/6 (choice 1) or 10/4 with the applicant's id, kept until the reply.
    void AnswerApplication(uint32_t playerId, int32_t choice);
    // The answer's reply: result 1 takes the answered applicant off the list, forgets it and asks
    // for the log again; nothing without a pending applicant.
    void OnApplicationAnswered(uint8_t result);
    uint32_t GetPendingApplicantId() const { return pendingApplicantId; }
    // 10/23 with the signed bytes 0 and 29.
    static void RequestLog();

    // The event log: a line of an empty (or null) text is not added.
    void ClearLog();
    void AddLogLine(System::String* text, System::DateTime time);
    int32_t GetLogCount() const;
    // The line at the index; an empty line outside the log.
    GuildLogLine GetLogLineAt(int32_t index) const;

    // Steps the join mode locally (until SendJoinSettings): forward (direction above 0) 0 and 1
    // to 2, 2 to 3, 3 and above to 0; backward (0) 0 to 3, 1 and 2 to 0, others down one; a
    // negative direction changes nothing. Returns the mode's text (0, 2, 3; others empty).
    System::String* CycleJoinMode(int32_t direction);
    // Steps the join-level index through the offered levels locally, wrapping at both ends (an
    // index past the levels steps to the first forward, the last backward; no levels: 0).
    // Returns 21100 for index 0, else 21101 filled with the level.
    System::String* CycleJoinLevel(int32_t direction);
    // 10/17 with the join mode and join-level index.
    void SendJoinSettings() const;

    // The offered join levels of the settings reply (null: none).
    void SetJoinLevels(System::ArrayOf<uint16_t>* levels);
    System::ArrayOf<uint16_t>* GetJoinLevels() const { return joinLevels; }
    // The notice reply: the record's notice replaced.
    void SetNotice(System::String* notice);
    // A member's new rank: nothing for an id not in the list or a rank past the group's posts
    // (0 to kLastRank); the old rank's counter loses one
    // (never below 0), the new rank's gains one; a leader (rank 0) whose rank changes stays the
    // record's leader. Asks for the log again.
    void OnRankChanged(uint32_t playerId, uint8_t rank);
    // A member joined (pushed): added or replaced, the third counter gains one.
    void OnMemberAdded(const GuildMember& member);
    // A member left or was removed: the counter of its rank (0 when unknown) loses one (never
    // below 0), the member is taken off the list; asks for the log again. The player's own
    // departure takes the lent units back.
    void OnMemberRemoved(uint8_t flag, uint32_t playerId);
    // The leave reply: true clears the guild and takes the lent units back.
    void OnLeaveResult(bool left);

    // The reset of all managers and leaving the guild: record, members, applicants, offered guilds,
    // applied ids, details, log and level rows emptied, the server flag 0.
    void Clear();

    // The requests of group 10 without a reply of their own to wait for here: each writes its body
    // and sends with the wait indicator on. 10/1 with the list mode; 10/8; 10/11 to 10/14.
    static void RequestLegionList(uint8_t mode);
    static void LeaveLegion();
    static void RequestInfo();
    static void RequestMembers();
    static void RequestApplicants();
    static void RequestSettings();
    // 10/7 for a player id above 0.
    static void ExpelMember(uint32_t playerId);
    // For a member when the player's rank holds right 5: the three-button dialog asking whether
    // to expel them. Only its third button (labelled kExpelLabel) carries the member's id to
    // ExpelMember; the close and the keep button carry 0, which sends nothing.
    void AskExpelMember(uint32_t playerId) const;
    // The player card's names of the expel question and of the invite.
    void ConfirmKick(uint32_t playerId) const { AskExpelMember(playerId); }
    void Invite(uint32_t playerId) const { RequestPlayerAction(playerId); }
    // 10/9 for a player id not 0 when the player's rank holds right 1; without it text 210041.
    void RequestPlayerAction(uint32_t playerId) const;
    // 10/15 with the notice when the player's rank holds right 0.
    void ChangeNotice(System::String* text) const;
    // 10/16 with the 27 cells of the rights table, row by row.
    void SendRights() const;
    // 10/18 with the id and rank for a member when the player's rank holds right 4.
    void SetMemberRank(uint32_t playerId, uint8_t rank) const;
    // 10/27 when the player's rank holds right 3.
    void ClearApplications() const;
    // 15/28, unless the player's flag 8003 is set: then the server flag becomes 0 at once.
    void RequestServerFlag();
    // 1/5 with 137, 1 and the player id: a member's detail record.
    static void RequestMemberDetail(uint32_t playerId);

    // The feature's entry point: without a guild (the player's data says id 0) the player's
    // shortcut 10009 runs (the travel to that destination); otherwise the guild's record, members, settings, applicants, log and
    // server flag are asked for, then the ranking when not yet loaded; with openWindow the member
    // list's reply opens the guild window.
    void OpenLegion(bool openWindow);
    bool GetOpenWindowWhenLoaded() const { return openWindowWhenLoaded; }

    // The server flag (15/28, 0 or 1): stored and handed to the listener (the main screen's
    // notice flag 5).
    void SetServerFlag(bool on);
    int32_t GetServerFlag() const { return serverFlag; }
    static void SetServerFlagListener(void (*listener)(uint8_t flag)) { s_ServerFlagListener = listener; }

    // The group chat's sender (window 137's text for the group's channel), installed by the chat
    // feature (8/1 on channel 1); null uninstalls.
    using GroupChatSender = void (*)(System::String* playerName, System::String* text, int32_t groupId);
    static void SetGroupChatSender(GroupChatSender sender) { s_GroupChatSender = sender; }
    static GroupChatSender GetGroupChatSender() { return s_GroupChatSender; }

    // The ids of the guilds applied to, kept in step with an entry's applied mark (1 appends an
    // absent id, anything else removes it); up to 5 applications at once.
    void SyncApplied(const GuildSummary& entry);
    bool CanApplyMore() const;
    int32_t GetAppliedCount() const;

    // A member's detail: nothing for the player's own id; a fetched record is shown again, else it
    // is asked for (1/5).
    void ViewMember(uint32_t playerId);
    // The detail reply (1/5 with 137): a member's record is kept (replacing an earlier one) and
    // shown as a member's; another player's is shown and not kept.
    void OnMemberDetail(const PlayerSummary& record);
    // The player summaries of kind 138 (1/5), handed to window 138 while it is visible.
    void OnAchievementNames(System::ArrayOf<PlayerSummary>* summaries);
    // Hands the record to the player info and shows window 108 with 2, 137 and the member flag.
    static void ShowMemberDetail(const PlayerSummary& record, bool isMember);
    bool HasMemberDetail(uint32_t playerId) const;
    // A tab entry's packed shortcut, bytes least significant first (argument, the 16-bit id,
    // kind), through the game's shortcut dispatcher (GameUtil::RunShortcutCode): kind 2 the
    // player's travel to that destination, kind 1 that window; a travel started goes back to the
    // main screen (UIMgr::BackToMain), a window opened stays.
    static void RunEntryShortcut(int32_t packed);

    // The guild level's two row lists (built for the record's level on first use); a zeroed row
    // outside them.
    int32_t GetLevelRowCountA();
    KindLevelRow GetLevelRowA(int32_t index);
    int32_t GetLevelRowCountB();
    KindLevelRow GetLevelRowB(int32_t index);

    // Every unit lent to the guild (state 4 beside a unit id) back to state 0.
    static void ReleaseLegionHeroes();

    static void RegisterClass(Runtime::ClassBuilder<GuildMgr>& builder);

    // Raised by the group-10 replies and the server flag; window 137 follows them.
    HubChannel<GuildChange>& Changes() { return changes; }
    // Raised by the member-list and ranking replies and an accepted territory claim; window 138
    // follows them.
    HubChannel<GuildActivityChange>& ActivityChanges() { return activityChanges; }

private:
    static System::String* JoinModeText(uint8_t mode);
    // The level rows, built for the record's level when not yet built.
    const LegionLevelLists& BuiltLevelRows();

    System::ArrayOf<GuildApplicant>* applicants = nullptr;
    GuildInfo guildInfo{};
    System::ArrayOf<GuildMember>* members = nullptr;
    System::Collections::Generic::Dictionary<uint16_t, GuildSummary>* offered = nullptr;
    System::ArrayOf<uint16_t>* joinLevels = nullptr;
    GuildSummary current{};
    int32_t pendingId = 0;
    uint32_t pendingApplicantId = 0;
    System::Collections::Generic::List<GuildLogLine>* log = nullptr;
    System::Collections::Generic::List<uint16_t>* appliedIds = nullptr;
    System::Collections::Generic::Dictionary<uint32_t, PlayerSummary>* memberDetails = nullptr;
    LegionLevelLists levelRows{};
    int32_t serverFlag = 0;
    bool openWindowWhenLoaded = false;
    HubChannel<GuildChange> changes;
    HubChannel<GuildActivityChange> activityChanges;

    static void (*s_ServerFlagListener)(uint8_t flag);
    static inline GroupChatSender s_GroupChatSender = nullptr;
};

// The member group of windows 137 and 138 is the guild.
using MemberGroupMgr = GuildMgr;

// Registers the guild manager's classes in the game's assembly; later calls do nothing.
void RegisterGuildClasses();
