// FriendWindow: window 105, the contacts. What the contact manager reads and sets on it: its tab
// (mode 1-4) with the four tab buttons (the second's badge is the gift mark), the three
// group-name texts of tab 4 and their save (8/12 kind 9), the friend list refreshed after a
// send-all (whose busy flag it clears), and the gift's item, name and quantity that the gift
// result's notice names. Its lists (FriendWindowLists.cpp): tab 1 the contacts but those of
// state 1 (their briefs asked for with 8/12 kind 4; none left: tab 1 with its empty message),
// tab 2 the confirmed contacts with a gift to claim (status past the fifth threshold) under the
// gifts left to claim today, with the claims (a row's, all) kept to the day's limit, tab 3 the
// search ids it is given, tab 4 the three group names loaded from the preferences; two rows a
// line (FriendRowItem), each with the player's name, class and level, head, intimacy level and
// online state or last-online time (texts 210218 by months past 29 days, 21090 by days, 21089 by
// hours, 210217 by minutes, 21144 under a minute). Its actions (FriendWindowActions.cpp): the
// search, the sort and search-mode toggles, the rows' reject, cancel, add and gift buttons, the
// delete question, the send-all and the detail panel (name, intimacy with its bar, group
// names) and the model previews; tab 3 gathers the suggestions and the players asked
// (CollectSearchIds). Accepting, claims and item gifts come with the limits they need. Owned by the UI manager's registry; main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class Component;
class GameObject;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Graphic;
class Text;
} // namespace NuvraEngine::UI

class LoopScrollList;
struct ContactEntry;
struct ContactInfo;
namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace NuvraEngine
{
class Transform;
}
namespace System::Collections
{
class IEnumerator;
}
namespace NuvraEngine::UI
{
class Button;
class Image;
class InputField;
} // namespace NuvraEngine::UI

// One row of a contact list: the texts, the head, the item's object, its three buttons and the
// row's own, and the status holder (its first child the request marker, its second the online
// state, each with a text child).
struct FriendRowView
{
    NuvraEngine::UI::Text* nameText;
    NuvraEngine::UI::Text* infoText;
    NuvraEngine::UI::Text* intimacyText;
    NuvraEngine::UI::Text* stateText;
    NuvraEngine::UI::Image* headImage;
    NuvraEngine::GameObject* itemRoot;
    NuvraEngine::UI::Button* buttonA;
    NuvraEngine::UI::Button* buttonB;
    NuvraEngine::UI::Button* buttonC;
    NuvraEngine::UI::Button* rowButton;
    NuvraEngine::Transform* statusRoot;

    bool Equals(const FriendRowView& other) const { return itemRoot == other.itemRoot && nameText == other.nameText; }
    static void RegisterClass(Runtime::ClassBuilder<FriendRowView>& builder);
};

// One tab button: its label, the selection highlight, its icon, the controls shown while it is
// selected and its badge (only the gift tab's is used).
struct FriendTabButton
{
    NuvraEngine::UI::Graphic* label;
    NuvraEngine::Component* highlight;
    NuvraEngine::UI::Graphic* icon;
    NuvraEngine::GameObject* actionRoot;
    NuvraEngine::Component* badge;

    bool Equals(const FriendTabButton& other) const
    {
        return label == other.label && highlight == other.highlight && icon == other.icon &&
               actionRoot == other.actionRoot && badge == other.badge;
    }
    static void RegisterClass(Runtime::ClassBuilder<FriendTabButton>& builder);
};

class FriendWindow final : public WindowBase, public IGameEventListener<ContactChange>
{
public:
    static constexpr int32_t kWindowId = 105;
    static constexpr int32_t kTabCount = 4;
    static constexpr uint16_t kGiftItemId = 6591;

    FriendWindow();
    // The contacts window the UI manager holds under window 105 while it is alive (null without a
    // kept UI manager).
    static FriendWindow* Registered();

    System::String* GetWindowName() override;
    // A change of the contacts, acted on while the window is the registered one (ContactStep).
    void OnGameEvent(ContactChange change) override;
    // Leaves the contacts' changes (joined when the window is made).
    void OnDestroy();
    // Shown: tab 1 with the friend and claim lists rebuilt and sort mode 1; the tab buttons.
    void OnVisible(bool visible) override;
    // The close button: tab 1 again, then back to the window before.
    void OnClose();

    // The profile save button: 8/12 kind 9 with the three group-name texts.
    void SaveProfile();
    // The badge of a tab (0-3) shown or hidden.
    void ShowTabBadge(int32_t tab, bool shown);
    bool IsTabBadgeShown(int32_t tab);
    // The tabs: mode 1 to 4 selected and built.
    void SetTab(int32_t value);
    void UpdateTabButtons();
    void Build();
    // 1 the friend list again, 2 the claim list again, then the current tab built while the window
    // shows; 3 the search ids collected (CollectSearchIds, nothing more).
    void OnServerUpdate(int32_t kind);
    void RebuildFriendList();
    void RebuildClaimList();
    // The claim tab's summary (its controls' child kClaimSummaryName): text 21275 with the gifts
    // left to claim today, the contact manager's daily limit less its claims made, as a byte.
    void UpdateClaimSummary();
    void SetSearchIds(System::Collections::Generic::List<uint32_t>* ids);
    // Tab 3's ids: the suggestions, then the players the player asked; the tab built when every
    // one has its brief, else the missing briefs asked for (8/12 kind 4) and the details pending.
    void CollectSearchIds();
    // Row `column` (0 or 1) of line `line` of the current tab's list.
    void FillRow(int32_t line, int32_t column, FriendRowView view);
    void SetRowStatus(uint8_t state, NuvraEngine::Transform* statusRoot, const ContactInfo& brief, const FriendRowView& view);
    static void SetLastOnlineText(NuvraEngine::UI::Text* text, double lastOnline);
    static System::String* ClassLabel(uint8_t roleClass);
    int32_t GetFriendEntryCount() const;
    int32_t GetClaimEntryCount() const;

    // The rows' actions: a sent request cancelled (tab 3, 8/13 op 3) or a received one rejected
    // (tab 1, op 1); a friend deleted (op 2) only after the question (title 20905, text 20908,
    // button 20001 answering 2); a request sent to a search result (8/12 kind 1); a gift sent
    // (kind 5).
    void RejectOrCancel(int32_t index);
    void RelationOperation(uint8_t op);
    void AcceptOrAdd(int32_t index);
    void SendGift(int32_t index);
    // The friend tab's send-all: while feature 11 of the tier flags is closed the question that
    // leads to window 83 (title 20206, text 210158, button 20001 answering 4); else a gift (8/12
    // kind 5) to every friend not given one yet, in the list's order, then the send-all's notice.
    void GiftAll();
    // The claim tab's claims (8/12 kind 12 with a count byte and the ids), refused with text
    // 210163 once the day's claims reach the daily limit: the row's gift (ClaimOne), or the gifts
    // of the list's first rows, as many as the day has left (ClaimAll: the question of GiftAll
    // while feature 11 is closed, text 210565 for an empty list; then text 21273 and 20009).
    void ClaimOne(int32_t index);
    void ClaimAll();
    // While feature 11 is closed: the question of the send-all and the claim to all (true).
    bool AskWhileBulkClosed();
    // The second button of the window's questions: 1 window 78, 2 the selected friend deleted
    // (8/13 op 2), 3 window 80 on page (1, 1, 0), 4 window 83; other values nothing.
    void OnDialogButton(System::Object* dialog, int32_t value);
    static constexpr int32_t kGiftAllFeature = 11;
    // Type 1 the sort mode switched (the friends sorted again when there are two or more), type 2
    // the search mode (by id or by name); the search input emptied first.
    void OnToggle(int32_t type);
    // The search: refused for an empty input (20888 by id, 20887 by name), the player's own id or
    // name (210148) and ids of four characters or fewer (210583); else 8/12 kind 1 with the id or
    // kind 2 with the name. The input emptied afterwards.
    void OnSearch();
    // A row's detail: tabs 1 and 2 show the panel for a friend, else ask for the player's card
    // (1/5 kind 105); tab 3 asks for it.
    void OpenDetail(int32_t index);
    // The panel with the friend's name, intimacy level and progress (text 20146 with the capped
    // intimacy and its level's threshold) and the three group names of the friend (texts 21258,
    // 21256 and 21257 for empty ones); hidden without show.
    void ShowDetailPanel(bool show);
    // The raw image of the root's child named kPictureChildName shows the named picture of the
    // local folder (nothing without such a child).
    static void LoadPanelPicture(NuvraEngine::GameObject* root, const char* pictureName);
    void ShowIntimacy(uint16_t value);
    // The detail panel's bar: the slider of the panel's object named kDetailBarName becomes
    // intimacyBar; its value the capped intimacy over the level's threshold (0 without one), its
    // handle (child kBarHandleName) shown, or hidden at an intimacy of 0.
    void ShowIntimacyBar(uint16_t capped, uint8_t level);
    // The model previews (tab 4's own character under profileModelRoot, a friend's under
    // detailModelRoot): the character's model loaded into the numbered model slot under the
    // parent, through the loader the world's stages install at start (none: nothing shows).
    using ModelLoader = System::Collections::IEnumerator* (*)(int32_t slot, NuvraEngine::Transform* parent,
                                                              uint16_t characterId);
    static void SetModelLoader(ModelLoader loader) { s_ModelLoader = loader; }
    void StartModelRoutine(uint16_t characterId, NuvraEngine::Transform* parent, int32_t slot);
    static constexpr const char* kDetailBarName = "IntimacyBar";
    static constexpr const char* kBarHandleName = "Handle";
    void RequestSelectedPlayerInfo();
    static constexpr const char* kDetailTitleName = "Title";
    static constexpr const char* kPictureChildName = "Picture";
    static constexpr const char* kDetailPictureName = "friend_detail.png";
    static constexpr const char* kProfilePictureName = "friend_profile.png";
    static constexpr const char* kDetailNameName = "Name";
    static constexpr const char* kDetailLevelName = "Level";
    static constexpr const char* kDetailProgressName = "Progress";
    static constexpr const char* kDetailTextNames[3] = {"Text1", "Text2", "Text3"};
    static constexpr uint32_t kSearchModeTexts[2] = {20886, 20885};
    static constexpr uint32_t kNameHintText = 20887;
    static constexpr uint32_t kIdHintText = 20888;
    static constexpr uint32_t kOwnSearchText = 210148;
    static constexpr uint32_t kShortIdText = 210583;

    static constexpr uint32_t kSortTexts[2] = {20917, 20918};
    static constexpr uint32_t kNoFriendsText = 21092;
    static constexpr uint32_t kNoClaimsText = 210046;
    // A contact whose status passes status test 5 has a gift to claim.
    static constexpr int32_t kGiftToClaimStatus = 5;
    static constexpr uint32_t kClaimAllText = 21273;
    static constexpr uint32_t kClaimSummaryText = 21275;
    static constexpr const char* kClaimSummaryName = "Summary";
    static constexpr uint32_t kNoSearchText = 20891;
    static constexpr uint32_t kInfoText = 20919;
    static constexpr uint32_t kOnlineText = 21091;
    static constexpr uint32_t kRequestMarkText = 20921;
    static constexpr uint32_t kAcceptText = 20912;
    static constexpr uint32_t kRejectText = 20913;
    static constexpr uint32_t kClaimText = 20006;
    static constexpr uint32_t kGiftRowText = 21276;
    static constexpr uint32_t kCancelText = 210155;
    static constexpr uint32_t kAddText = 20889;

    // A group-name text (0-2), null without its field.
    System::String* GetGroupNameText(int32_t index);
    void SetGroupNameText(int32_t index, System::String* text);
    // The send-all's busy flag cleared; the friend list's rows filled again; the gift sent.
    void ClearBulkGiftBusy() { bulkGiftBusy = 0; }
    void RefreshFriendRows();
    uint16_t GetGiftItemId() const { return giftItemId; }
    System::String* GetGiftItemName() const { return giftItemName; }
    int32_t GetGiftQuantity() const { return giftQuantity; }

    uint8_t mode = 1;
    NuvraEngine::UI::Text* sortLabel = nullptr;
    System::ArrayOf<FriendTabButton>* tabButtons = nullptr;
    LoopScrollList* friendList = nullptr;
    System::Collections::Generic::List<ContactEntry>* friendEntries = nullptr;
    System::Collections::Generic::List<uint32_t>* friendIds = nullptr;
    LoopScrollList* claimList = nullptr;
    System::Collections::Generic::List<ContactEntry>* claimEntries = nullptr;
    uint8_t sortMode = 1;
    NuvraEngine::UI::Text* messageText = nullptr;
    NuvraEngine::GameObject* detailPanel = nullptr;
    int32_t selectedIndex = 0;
    LoopScrollList* searchList = nullptr;
    System::Collections::Generic::List<uint32_t>* searchIds = nullptr;
    uint8_t searchById = 0;
    NuvraEngine::UI::InputField* searchInput = nullptr;
    NuvraEngine::UI::Text* searchModeLabel = nullptr;
    // 1 while the search results' briefs are asked for (cleared when the window shows).
    uint8_t detailsPending = 0;
    uint8_t bulkGiftBusy = 0;
    uint8_t bulkClaimBusy = 0;
    uint16_t giftItemId = kGiftItemId;
    NuvraEngine::UI::Text* profileText1 = nullptr;
    NuvraEngine::UI::Text* profileText2 = nullptr;
    NuvraEngine::UI::Text* profileText3 = nullptr;
    System::String* giftItemName = nullptr;
    int32_t giftQuantity = 0;
    uint8_t giftPending = 0;
    // First the bar's holder, then the slider found by name (ShowIntimacyBar).
    NuvraEngine::Component* intimacyBar = nullptr;
    NuvraEngine::Transform* profileModelRoot = nullptr;
    NuvraEngine::Transform* detailModelRoot = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<FriendWindow>& builder);

private:
    // The search's mode: by name (0: the name's hint, plain text) or by id (1: the id's hint,
    // numbers), its label set; the input emptied first.
    void SetSearchMode(uint8_t byId);
    static inline ModelLoader s_ModelLoader = nullptr;
    NuvraEngine::UI::Text* GroupNameField(int32_t index) const;
    void EnsureEntryLists();
    void ShowList(LoopScrollList* list, int32_t entries, uint32_t emptyText);
};

// The component on each pooled line of window 105's lists: its two rows handed to the window.
class FriendRowItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override;

    System::ArrayOf<FriendRowView>* rows = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<FriendRowItem>& builder);
};

// The line adapter of window 105's lists.
using Window105Line = FriendRowItem;

// Registers the row buttons' action class of window 105 (RegisterFriendWindowClasses calls it).
void RegisterFriendRowActionClass(Runtime::Image* image);

// Registers window 105's classes (its tab buttons, the window, its rows and their actions) in the
// game's assembly; later calls do nothing.
void RegisterFriendWindowClasses();
