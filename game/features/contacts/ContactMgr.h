// ContactMgr: the player's contact list, a plain singleton filled only by the server (8/3, 8/12,
// 8/13, 8/15; ContactHandlers): the contacts with their state (1 a request waiting for the
// player, 3 confirmed and counted, 2 shown first), count and status byte, the waiting requests,
// up to four suggested ids that are not contacts, the players' information records of the
// contact window (105), the thresholds of the status brackets, and the three contact-group
// names kept as JSON in one preference per player ("ContactGroups" and the player's id).
// - The notice mark: the contact flag (3) of the main screen's badge is set while a contact's
//   status reaches the fifth threshold of the status table.
// - Window 105 (the contacts' view), told through the contacts' change events (ContactChange):
//   the group names go to its three texts and a rename the server accepts takes the changed
//   ones from them; the gift mark of its second tab goes with the notice mark; a send-all's
//   result rebuilds its friend list, a gift's result names the gift, its quantity and how many
//   the player holds.
//   Its lists' building and the other refreshes come with the window; the manager keeps what
//   it would show and sorts the list it is given.
// Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"

#include <cstdint>
#include <initializer_list>

namespace System
{
class String;
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}


// What a change of the contacts asks of window 105. The window hears the changes from when it is
// made until it is destroyed and acts on them while the UI manager holds it under its id (a
// loaded window); the steps marked "shown" only while it is also shown.
enum class ContactStep : uint8_t
{
    // Shown: the current tab built again (the briefs it asked for, a command's result).
    Build,
    // Loaded: the window's server update of the kind (1 the friend list, 2 the claim list, 3 the
    // search ids).
    ServerUpdate,
    // Shown: a send-all's result: the friend list again and the send-all's busy flag cleared.
    BulkGiftDone,
    // Shown: a gift's result: the gift's notice with the window's gift (ShowGiftTip).
    GiftSent,
    // Shown: the gift mark of the second tab hidden.
    GiftMarkGone,
    // Loaded: the friend list's rows filled again.
    FriendRows,
    // Loaded: the three group-name texts set to the names.
    GroupNames,
    // Loaded: a rename the server accepted, taken from the window's three texts
    // (OnGroupNamesAccepted with them).
    GroupNamesAccepted,
    // Shown: the claim tab's summary again (the gifts left to claim today).
    ClaimSummary,
};

struct ContactChange
{
    ContactStep step = ContactStep::Build;
    int32_t kind = 0;
    System::String* names[3] = {};
};

struct ContactEntry
{
    static constexpr int32_t kWireSize = 8;
    uint8_t state;
    int32_t id;
    uint16_t count;
    uint8_t status;

    bool Equals(const ContactEntry& other) const
    {
        return state == other.state && id == other.id && count == other.count && status == other.status;
    }
    static void RegisterClass(Runtime::ClassBuilder<ContactEntry>& builder);
};

struct ContactInfo
{
    static constexpr int32_t kNameLength = 16;
    uint32_t id;
    System::String* name;
    uint16_t value1;
    uint8_t value2;
    uint16_t value3;
    System::String* text1;
    System::String* text2;
    System::String* text3;
    bool online;
    double value4;

    bool Equals(const ContactInfo& other) const { return id == other.id; }
    static void RegisterClass(Runtime::ClassBuilder<ContactInfo>& builder);
};

// The three contact-group names as stored.
class ContactGroupNames final : public System::Object
{
public:
    // The default names: texts 20898, 20900 and 20901.
    ContactGroupNames();
    System::String* Name1;
    System::String* Name2;
    System::String* Name3;
    static void RegisterClass(Runtime::ClassBuilder<ContactGroupNames>& builder);
};

class ContactMgr final : public Singleton<ContactMgr>
{
public:
    using EntryList = System::Collections::Generic::List<ContactEntry>;
    using InfoList = System::Collections::Generic::List<ContactInfo>;

    static constexpr uint8_t kGroup = 8;
    static constexpr int32_t kBadgeFlag = 3;
    static constexpr const char* kPrefsKeyPrefix = "ContactGroups";
    // The status table's sixteen thresholds (constant data of the game).
    static constexpr uint16_t kStatusThresholds[16] = {1,  2,  4,   8,   16,  32,  64,   128,
                                                       256, 512, 1024, 2048, 4096, 8192, 16384, 32768};

    ContactMgr();
    // The singleton's init step: the lists.
    void OnInit() { EnsureLists(); }
    void EnsureLists();
    void Reset();

    // ---- Requests.
    static void SendCommand(uint8_t kind, System::ArrayOf<System::Object*>* arguments);
    static void SendCommandValue(uint8_t kind, uint32_t value);
    static void SendAnswer(uint8_t answer, uint32_t id);
    void RequestBrief(uint32_t id);

    // ---- Server updates.
    void OnContactList(System::ArrayOf<ContactEntry>* entries);
    void OnAdded(int32_t id, uint8_t state);
    void OnConfirmed(int32_t id);
    void OnRemoved(int32_t id);
    void OnStatus(int32_t id, uint8_t status);
    // kind: 5 the count, 7 with flag 1 status + 1, 7 with flag 0 status + 16, 12 status - 16.
    void OnEntryChange(int32_t id, int32_t kind, int32_t value);
    void OnInfoList(System::ArrayOf<ContactInfo>* records);
    void OnSuggestions(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // 8/12 kind 13: the gifts claimed today; the shown window's claim summary follows.
    void OnKind13(uint8_t value);
    void SetThresholds(System::ArrayOf<uint16_t>* values, uint8_t count);
    static void ShowResult(uint8_t code);
    // One tip (style 7) of the texts joined in order.
    static void ShowJoinedTip(std::initializer_list<uint32_t> ids);
    // 8/12 kind 10: a send-all's result (the friend tab rebuilt and the window's busy flag
    // cleared while it shows), then its notice.
    static void OnKind10();
    // 8/12 kind 11: a gift's result, shown while window 105 shows (text 210159 with the gift's
    // name, its quantity and the count the player holds).
    static void OnKind11();

    // ---- Queries.
    int32_t GetContactCount() const;
    ContactEntry GetContact(int32_t index) const;
    ContactEntry FindContact(int32_t id) const;
    int32_t GetPendingCount() const;
    ContactEntry GetPending(int32_t index) const;
    int32_t GetInfoCount() const;
    ContactInfo FindInfo(uint32_t id) const;
    ContactInfo FindCollectedInfo(uint32_t id) const;
    int32_t GetSuggestionCount() const;
    uint32_t GetSuggestion(int32_t index) const;
    uint16_t GetConfirmedCount() const { return confirmedCount; }
    uint8_t BracketOf(uint16_t value) const;
    // The intimacy threshold of a level (1 to the max level; 0 outside) and the max level.
    uint16_t GetThreshold(int32_t level) const;
    uint8_t GetMaxLevel() const { return thresholdCount; }
    bool GetSetting116() const { return setting116; }
    // The daily limit of gift claims (setting 131) and the claims made today (8/12 kind 13),
    // whose difference, as a byte, window 105's claim summary shows.
    uint8_t GetSetting131() const { return setting131; }
    uint8_t GetKind13Value() const { return kind13Value; }
    uint32_t GetQueriedId() const { return queriedId; }
    void SetCollectMode(bool on) { collectMode = on; }
    // The contact setting byte of 8/3.
    // The first of the three contact flags: closing the player card reopens window 105.
    uint8_t GetFlagA() const { return flagA; }
    uint8_t GetContactSetting() const { return contactSetting; }
    void SetContactSetting(uint8_t value) { contactSetting = value; }
    void ClearContacts();
    void ClearInfos();
    // The replies of the two setting requests (values 116 and 131 of 4/106).
    void OnSettingReply(uint8_t id, uint8_t first, uint8_t second);

    // ---- Window 105's support.
    static bool TestStatus(uint32_t value, int32_t kind);
    void UpdateNoticeMark();
    // view 3 sorts the contacts by state; views 0 and 1 sort the given list (bit 0 of the status
    // clear first; count descending), move its state-2 entries to the front and refresh window
    // 105's friend list.
    void SortForView(int32_t view, EntryList* shown);
    void LoadGroupNames();
    void SaveGroupNames();
    // A rename the server accepted: the names that differ take the new texts; all three are
    // saved.
    void OnGroupNamesAccepted(System::String* name1, System::String* name2, System::String* name3);
    // The same from window 105's three texts, only while it is loaded (8/12 kind 9).
    void OnGroupNamesAccepted();
    // The group names onto window 105's texts when it is loaded.
    void ApplyGroupNames();
    ContactGroupNames* GetGroupNames() const { return groupNames; }
    // A gift's notice: the gift's name, its quantity and how many of the item the player holds.
    static void ShowGiftTip(uint16_t itemId, System::String* name, int32_t quantity);

    // The change events window 105 hears.
    static HubChannel<ContactChange>& Changes();
    static void Tell(ContactStep step, int32_t kind = 0);

    static void RegisterClass(Runtime::ClassBuilder<ContactMgr>& builder);

private:
    static System::String* PrefsKey();
    static int32_t IndexOf(EntryList* list, int32_t id);

    uint8_t flagA = 0;
    uint8_t flagB = 0;
    uint8_t flagC = 0;
    EntryList* contacts = nullptr;
    InfoList* infos = nullptr;
    EntryList* pending = nullptr;
    InfoList* collectedInfos = nullptr;
    System::Collections::Generic::List<uint32_t>* suggestions = nullptr;
    uint16_t confirmedCount = 0;
    System::ArrayOf<uint16_t>* thresholds = nullptr;
    uint8_t thresholdCount = 0;
    bool collectMode = false;
    uint8_t setting131 = 0;
    uint8_t kind13Value = 0;
    uint32_t queriedId = 0;
    bool setting116 = false;
    ContactGroupNames* groupNames = nullptr;
    uint8_t contactSetting = 0;
};

// Registers the contact classes in the game's assembly; later calls do nothing.
void RegisterContactClasses();
