// ProfileWindowMgr: the manager of the profile window (window 104, the message box), a plain
// singleton: the profile's entries (a player id and the name shown for it, in the order added)
// and the letters from other players (message 8/53). The server keeps no letters: they are
// stored in the preferences as JSON under one key for the device ("MessageBoxLetters"), each
// with its recipient, and kept 8 days after they were sent (a prune removes a letter once the
// whole days it has left are negative, so one of 8 days 23 hours survives and one of 9 days 1
// hour goes). The logged-in player's own letters, and of them those with at least one whole day
// left (the visible ones), are rebuilt after every change. A letter whose sender's name must be
// asked for is kept unsaved until the name arrives (1/5, kind 104). Letters are numbered from 1,
// each number once. The badge is on while a letter to the player is unread. While window 104
// (the profile's view) is visible, every change of a list redraws it, told through the letters'
// change events (MailChange); the badge object of window 2 comes with that window. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct PlayerSummary;
struct LetterRecord;
struct StoredLetter;
struct MailRecord;
struct NoticeRecord;
struct MailEntry;
struct NoticeEntry;
class LetterStore;

// What a change of the letters asks of window 104. The window hears the changes from when it is
// made until it is destroyed and acts on them while the UI manager holds it under its id; every
// step but CloseCompose only while it is also shown.
enum class MailStep : uint8_t
{
    // The shown tab redrawn.
    Refresh,
    // Every list built again.
    RebuildLists,
    // The notice list's line count (count).
    NoticeLineCount,
    // The notice list's rows filled again (no redraw of the detail).
    NoticeRows,
    // A letter query's answer (kind, text) into the pending body.
    QueryAnswer,
    // An accepted mail: the compose panel of the type closed (also while hidden).
    CloseCompose,
};

struct MailChange
{
    MailStep step = MailStep::Refresh;
    int32_t value = 0;
    System::String* text = nullptr;
};

// One entry of the profile: the player's id and the name shown.
struct ProfileEntry
{
    int32_t id;
    System::String* name;

    bool Equals(const ProfileEntry& other) const { return id == other.id && name == other.name; }
    static void RegisterClass(Runtime::ClassBuilder<ProfileEntry>& builder);
};

class ProfileWindowMgr final : public Singleton<ProfileWindowMgr>
{
public:
    ProfileWindowMgr();

    void AddEntry(ProfileEntry entry);
    void ClearEntries();
    int32_t GetEntryCount() const;
    // A zero entry outside the list.
    ProfileEntry GetEntryAt(int32_t index) const;
    // The entry with the record's id takes the record's name; no such entry: nothing.
    void UpdateEntryName(const PlayerSummary& record);

    // ---- Letters.
    static constexpr const char* kLetterKey = "MessageBoxLetters";
    static constexpr int32_t kKeepDays = 8;
    static constexpr int32_t kMailWindowId = 104;
    // The days left of a letter whose send time is no date.
    static constexpr double kUndatedDaysLeft = -1.0;
    static constexpr uint32_t kDeletedTip = 210552;
    static constexpr uint32_t kNothingSelectedTip = 210046;

    // The store from the preferences (an empty or unreadable text: an empty store), pruned and
    // saved.
    void Load();
    void PruneAndSave();
    void AddLetter(const LetterRecord& record);
    void SetSenderName(uint32_t playerId, System::String* name);
    // Marks the letter of the entry number read; false (tip 210046) when there is none.
    bool OpenLetter(int32_t entry);
    bool RemoveLetter(int32_t entry);
    // Every visible letter that was read goes when asked from the letters' tab (2, also when no
    // window asks); from another tab of window 104 nothing.
    void DeleteReadLetters(uint8_t tab = 2);
    void ClearAll();
    // Send time + 8 days - the server time now, in days; kUndatedDaysLeft for a send time that
    // names no date.
    static double LetterDaysLeft(double sendTime);
    int32_t GetStoredCount() const;
    StoredLetter GetStored(int32_t index) const;
    int32_t GetOwnCount() const;
    int32_t GetVisibleCount() const;
    StoredLetter GetVisible(int32_t index) const;
    int32_t GetOwnerIdCount() const;
    bool IsBadgeOn() const { return badgeOn; }
    // On while a mail or notice is listed, or a letter to the player is unread.
    void UpdateBadge();

    // ---- Mails and notices (the server's two lists, 8/11), in arrival order.
    void AddMail(const MailRecord& record);
    void AddNotice(const NoticeRecord& record);
    // Result 0 removes the entry of the server id; 1-4 show their texts.
    void OnMailResult(uint32_t serverId, uint8_t result);
    void OnNoticeResult(uint32_t serverId, uint8_t result);
    // 8/10: the state flag, then a text by the state.
    void OnStateResult(uint8_t state);
    bool RemoveMail(int32_t entry);
    void SetNoticeRead(int32_t entry);
    // Asks the server (8/11, kind 4) to delete the read notices without attachments; they stay
    // listed until its results arrive.
    void DeleteReadNotices();
    int32_t GetMailCount() const;
    MailEntry GetMail(int32_t index) const;
    int32_t GetNoticeCount() const;
    NoticeEntry GetNotice(int32_t index) const;
    int32_t GetStateFlag() const { return stateFlag; }

    // ---- What window 104 asks for.
    // The change events window 104 hears.
    static HubChannel<MailChange>& Changes();
    // By the window's tab: the letter (2) or the mail (1) of the number is removed; an item mail
    // (3) stays (tip 210046): the server removes those.
    void DeleteById(int32_t localId, uint8_t tab);
    // The server is asked to delete the read item mails without attachments (8/11 kind 4); the
    // window's lists are rebuilt.
    void DeleteReadItemMails();
    // Marks the letter read and saves; the visible window redraws the letter list's rows.
    void MarkNoticeRead(int32_t localId);
    // 10/19 while window 104 is visible: the answer to a letter's query fills its body.
    void ShowFormattedInfo(uint8_t kind, System::String* text);

    static void RegisterClass(Runtime::ClassBuilder<ProfileWindowMgr>& builder);

private:
    void RebuildOwn();
    void RebuildVisible();
    void SaveStore();
    void RemoveStoredAt(int32_t index);
    // Window 104 redrawn when it is visible: its tab, or all of its lists.
    static void Redraw(bool allLists = false);

    System::Collections::Generic::List<ProfileEntry>* entries = nullptr;
    LetterStore* store = nullptr;
    System::Collections::Generic::List<StoredLetter>* ownLetters = nullptr;
    System::Collections::Generic::List<StoredLetter>* visibleLetters = nullptr;
    System::Collections::Generic::List<MailEntry>* mails = nullptr;
    System::Collections::Generic::List<NoticeEntry>* notices = nullptr;
    int32_t stateFlag = 0;
    bool badgeOn = false;
};

// Registers the letter records and the store in the game's assembly (before the manager); later
// calls do nothing.
void RegisterLetterClasses();
