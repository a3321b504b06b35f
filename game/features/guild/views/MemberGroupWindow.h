// MemberGroupWindow: window 137, the member group (the guild of MemberGroupMgr). The window keeps
// page state only and reads the manager when a page is shown:
// - page 1 (start) with the two directory captions, page 2 the create form (the name checked by
//   the game's name and blocked-word rules before 10/2 goes), page 3 the group directory (its
//   pooled lines past the data carry the placeholder ids 1000 + line), page 4 the own group with
//   its four tabs; page 5 is tab 2's lists;
// - tab 1 the group's record and the flagged members, tab 2 the all-member, request and log
//   lists, tabs 3 and 4 the entry list; the settings panel with the join and level rules and the
//   post editor: StepPost wraps 0 <-> 3 and -1 returns to the player's own post; only post 0 edits,
//   and only cells the manager marks changeable;
// - asking for the shown page 3 or 4 again only marks its list for the per-frame rebuild;
// - hiding the window on tab 1 flushes the settings: 10/16 only when the player's post holds
//   permission 7, 10/17 only when it holds permission 3;
// - a notice the player enters is checked by the blocked-word and forbidden-name rules before
//   10/15; names and texts other players wrote are shown as plain text (never read as markup).
// Widgets are found by name under the window when it is set up (the k...Name constants); a
// missing one is skipped. The lines of its lists are MemberGroupLine components, which hand the
// line to the window's fill: each writes plain texts into the line's named parts (the names the
// list rows find their widgets by) and, on a line that carries one, sets the list row's state
// (the directory row's select callback, the request row's key and controls, the member row's id
// and flag). Owned by the UI manager's registry; main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/events/HubChannel.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/views/MemberGroupRows.h"
#include "game/ui/views/MemberRowViews.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

class DialogInputCallback;
class GuildMgr;
class LoopScrollList;
class ViewClickCallback;
class TabGroup;
struct GuildSummary;

namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class Image;
class InputField;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System::Collections::Generic
{
template <class T>
class List;
}

class MemberGroupWindow final : public WindowBase, public IGameEventListener<GuildChange>
{
public:
    static constexpr int32_t kWindowId = 137;
    static constexpr const char* kName = "Wi137MemberGroup";

    // The lists, in the order of their fills.
    enum ListKind : int32_t
    {
        kDirectoryList = 0,
        kFlaggedList = 1,
        kMemberList = 2,
        kRequestList = 3,
        kLogList = 4,
        kEntryList = 5,
    };

    static constexpr int32_t kPostCount = 4;
    static constexpr int32_t kPermissionRows = 9;
    static constexpr int32_t kSubTabCount = 6;
    static constexpr int32_t kPlaceholderIdBase = 1000;
    // Permissions the window asks for.
    static constexpr int32_t kNoticePermission = 0;
    static constexpr int32_t kRulesPermission = 3;
    static constexpr int32_t kMatrixPermission = 7;
    static constexpr int32_t kOwnPost = 255;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kNoticeLimit = 45;
    static constexpr int32_t kChatLimit = 30;
    // The confirm kinds of the text-input dialog: the notice and the group chat text.
    static constexpr int32_t kNoticeKind = 1;
    static constexpr int32_t kChatKind = 2;

    // Texts.
    static constexpr uint32_t kBrowseCaptionText = 210243;
    static constexpr uint32_t kCreateCaptionText = 210105;
    static constexpr uint32_t kDefaultNoticeText = 210022;
    static constexpr uint32_t kKindTextBase = 20947;
    static constexpr uint32_t kLevelText = 20008;
    static constexpr uint32_t kKindOneButtonText = 210223;
    static constexpr uint32_t kKindTwoButtonText = 210222;
    static constexpr uint32_t kLevelRuleText = 210289;
    static constexpr uint32_t kNoMinimumText = 21100;
    static constexpr uint32_t kMinimumText = 21101;
    static constexpr uint32_t kJoinRuleTexts[3] = {210184, 210221, 210185};
    static constexpr uint32_t kSearchIdCaptions[2] = {210390, 210224};
    static constexpr uint32_t kSearchNameCaptions[2] = {210389, 210391};
    static constexpr uint32_t kFlaggedCountText = 210177;
    static constexpr uint32_t kPostTextBase = 20961;
    static constexpr uint32_t kJobTextBase = 20463;
    static constexpr uint32_t kPostSummaryText = 210189;
    static constexpr uint32_t kTabOneCaption = 20954;
    static constexpr uint32_t kTabTwoCaptions[4] = {20957, 20958, 20959, 20960};
    static constexpr uint32_t kNoNoticePermissionText = 210039;
    static constexpr uint32_t kNoRulesPermissionText = 210036;
    static constexpr uint32_t kClosedJoinText = 210424;
    static constexpr uint32_t kNoticeTitleText = 210176;
    static constexpr uint32_t kNoticeNoteText = 210199;
    static constexpr uint32_t kChatTitleText = 210196;
    static constexpr uint32_t kChatHintText = 210026;
    static constexpr uint32_t kChatNoteText = 210197;
    static constexpr uint32_t kLeaveTitleText = 210187;
    static constexpr uint32_t kLeaveBodyText = 210273;
    static constexpr uint32_t kLeaveButtonText = 210388;
    static constexpr uint32_t kLogDateText = 210228;
    static constexpr uint32_t kMonthsAgoText = 210218;
    static constexpr uint32_t kDaysAgoText = 21090;
    static constexpr uint32_t kHoursAgoText = 21089;
    static constexpr uint32_t kMinutesAgoText = 210217;
    static constexpr uint32_t kJustNowText = 21144;
    // The fixed prefix of a member's paid total.
    static constexpr const char* kPaidPrefix = "+";

    // The UI assets of the permission rows.
    static constexpr const char* kGrantedSprite = "guild_right_on";
    static constexpr const char* kNotGrantedSprite = "guild_right_off";

    // Where info button 2 leads (the game's shortcut destination).
    static constexpr uint16_t kInfoShortcut = 10008;
    // The start page's two pictures (the local image folder) and the name image's two assets.
    static constexpr const char* kStartPictures[2] = {"guild_start_1.png", "guild_start_2.png"};
    static constexpr const char* kNameImageSprites[2] = {"guild_name_free", "guild_name_taken"};

    // Widget names (prefab data).
    static constexpr const char* kStartRootName = "StartPage";
    static constexpr const char* kCaptionName = "DirectoryCaption";
    static constexpr const char* kStartPictureName = "StartPicture";
    static constexpr const char* kCreateRootName = "CreatePage";
    static constexpr const char* kNameInputName = "NameInput";
    static constexpr const char* kNameImageName = "NameImage";
    static constexpr const char* kKindTextName = "KindText";
    static constexpr const char* kArgumentTextName = "ArgumentText";
    static constexpr const char* kDirectoryRootName = "DirectoryPage";
    static constexpr const char* kDirectoryListName = "DirectoryList";
    static constexpr const char* kEmptyTextName = "EmptyText";
    static constexpr const char* kKindButtonTextName = "KindButtonText";
    static constexpr const char* kSearchCaptionName = "SearchCaption";
    static constexpr const char* kSearchInputName = "SearchInput";
    static constexpr const char* kSearchHintName = "SearchHint";
    static constexpr const char* kGroupRootName = "GroupPage";
    static constexpr const char* kTabAreaName = "TabArea";
    static constexpr const char* kTabBarName = "Tabs";
    static constexpr const char* kHighlightName = "TabHighlight";
    static constexpr const char* kSubTabBarName = "SubTabs";
    static constexpr const char* kBadgeName = "Badge";
    static constexpr const char* kTabOneRootName = "InfoTab";
    static constexpr const char* kOptionalPanelName = "OptionalPanel";
    static constexpr const char* kGroupNameName = "GroupName";
    static constexpr const char* kGroupLevelName = "GroupLevel";
    static constexpr const char* kGroupCountName = "GroupCount";
    static constexpr const char* kGroupSecondCountName = "GroupSecondCount";
    static constexpr const char* kGroupKindName = "GroupKind";
    static constexpr const char* kGroupValueName = "GroupValue";
    static constexpr const char* kGroupNoticeName = "GroupNotice";
    static constexpr const char* kFlaggedCountName = "FlaggedCount";
    static constexpr const char* kFlaggedListName = "FlaggedList";
    static constexpr const char* kSettingsRootName = "SettingsPanel";
    static constexpr const char* kSettingsNameName = "SettingsName";
    static constexpr const char* kJoinRuleName = "JoinRule";
    static constexpr const char* kLevelRuleName = "LevelRule";
    static constexpr const char* kSettingsNoticeName = "SettingsNotice";
    static constexpr const char* kPermissionRowsName = "Permissions";
    static constexpr const char* kPermissionMarkName = "Mark";
    static constexpr const char* kLockImageName = "PostLock";
    static constexpr const char* kPostTextName = "PostName";
    static constexpr const char* kPostSummaryName = "PostSummary";
    static constexpr const char* kListsRootName = "ListsPanel";
    static constexpr const char* kViewNames[3] = {"MemberView", "RequestView", "LogView"};
    static constexpr const char* kViewListName = "List";
    static constexpr const char* kBulkBarName = "BulkBar";
    static constexpr const char* kEntryViewName = "EntryView";
    // The parts of a line, by the names the list rows find theirs by (a missing part is skipped).
    static constexpr const char* kLineIdName = MemberGroupRowNames::kGroupId;
    static constexpr const char* kLineNameName = MemberGroupRowNames::kName;
    static constexpr const char* kLineLevelName = MemberGroupRowNames::kLevel;
    static constexpr const char* kLineCategoryName = MemberGroupRowNames::kCategory;
    static constexpr const char* kLineCountName = MemberGroupRowNames::kCount;
    static constexpr const char* kLineSecondName = MemberGroupRowNames::kSecondName;
    static constexpr const char* kLineLevelRuleName = MemberGroupRowNames::kLevelRule;
    static constexpr const char* kLineJoinRuleName = MemberGroupRowNames::kJoinRule;
    static constexpr const char* kLineApplyName = MemberGroupRowNames::kApply;
    static constexpr const char* kLineAcceptName = MemberGroupRowNames::kAccept;
    static constexpr const char* kLineMarkerName = MemberGroupRowNames::kMarker;
    static constexpr const char* kLineJobName = MemberGroupRowNames::kJob;
    static constexpr const char* kLinePostName = MemberGroupRowNames::kPost;
    static constexpr const char* kLineNoteName = MemberGroupRowNames::kNote;
    static constexpr const char* kLineValueName = MemberGroupRowNames::kValue;
    static constexpr const char* kLinePaidName = MemberGroupRowNames::kPrefixedValue;
    static constexpr const char* kLineAgeName = MemberGroupRowNames::kAge;
    // A caption's text; the log line's date and text (the two-text row's).
    static constexpr const char* kLineTextName = "Text";
    static constexpr const char* kLogDateName = TwoTextWidgets::kFirstName;
    static constexpr const char* kLogTextName = TwoTextWidgets::kSecondName;

    // A tab area's page roots and lists looked up under its own root (only parts not set yet).
    struct ListView
    {
        NuvraEngine::GameObject* root;
        LoopScrollList* list;

        void Lookup(NuvraEngine::GameObject* owner, const char* rootName);
        void Show(bool shown) const;
        bool Equals(const ListView& other) const { return root == other.root && list == other.list; }
        static void RegisterClass(Runtime::ClassBuilder<ListView>& builder);
    };

    MemberGroupWindow();

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    // The guild's records changed (heard from OnInit or being shown until the object is
    // destroyed): the page parts that show them follow, when this is the registered window 137.
    void OnGameEvent(GuildChange change) override;
    // Leaves the guild's events.
    void OnDestroy();
    void Update();

    void ShowPage(int32_t n);
    void SelectTab(int32_t code);
    void ChooseKind(int32_t kind);
    void OpenCreateForm(int32_t kind);
    // 1: 10/2 with the typed name when it passes the name rules (a refused name shows its tip and
    // sends nothing); 0: page 1.
    void OnCreateButton(int32_t n);
    // The typed name: 10/2 with it and the chosen kind once it passes the name rules.
    void SubmitCreate(System::String* name);
    void OnDirectoryButton(int32_t n);
    // After 10/1: the count, the empty text and the kind caption; page 3 (mode 2: marked).
    void OnDirectoryReply();
    // The directory's pooled lines: lines with data get their group's id for the select, the rest
    // the placeholder id 1000 + line; once, from the first show on.
    void RefreshHeader();
    void RefreshInfoTab();
    void RefreshFlaggedCount();
    // The request list rebuilt (its empty text, the bulk control behind permission 3).
    void RebuildRequestList();
    // After the notice changed: the notice texts again, and the settings panel shown.
    void ShowNotice();
    // Window 137 while it is loaded (the UI manager's lookup, of this class); null otherwise.
    static MemberGroupWindow* Find();
    void OnInfoButton(int32_t n);
    // 2 opens the notice's text-input dialog (permission 0; limit 45, the current notice typed,
    // the default notice its hint); 996-999 flush the settings, 998 and 999 close the panel.
    void OnSettingsButton(int32_t n);
    // Behind permission 3: 1-4 step the join and level rules; 0 opens the group chat's text-input
    // dialog (limit 30), refused with a tip while the group is closed to joining (rule 3).
    void OnConditionButton(int32_t n);
    void StepPost(int32_t step);
    void TogglePermission(int32_t row);
    // The text-input dialog's confirm: kind 1 the notice (10/15 once it passes the word rules),
    // kind 2 the text for the group's chat channel (through the installed sender, with the
    // player's name and the group's id; nothing without a group or a sender).
    void OnTextEntered(int32_t kind, System::String* text);
    // The text-input dialog's confirm button: (the dialog, the kind, the entered text).
    void OnInputConfirmed(System::Object* dialog, int32_t kind, System::String* text);
    // The name image shown with the first (flag 0) or the second asset; hidden while it shows.
    void ShowNameImage(int32_t flag);
    void HideNameImage();
    // Sub-tab buttons 5 and 6 hidden.
    void HideExtraSubTabs();
    MemberGroupWindow* GetWindow() { return this; }
    // Only kind 4 shows or hides the badge.
    void SetBadge(int32_t kind, bool shown);
    int32_t GetSelectedKind() const { return selectedKind; }
    // The leave dialog's button: 1 leaves the group (10/8).
    void OnLeaveDialog(System::Object* dialog, int32_t button);
    // The directory line's apply control: the group of the line applied to (or cancelled).
    void OnDirectorySelect(int32_t groupId);
    // The select callback a directory row reports to: its group applied to (or cancelled).
    void OnDirectoryRowClick(NuvraEngine::GameObject* row, int32_t groupId);
    // Refills the directory line showing the entry's group (none shown: nothing).
    void UpdateDirectoryCell(const GuildSummary& entry);
    // The request view's bulk control: the requests cleared (10/27) when the post holds
    // permission 3.
    void OnBulkRequests();
    // A member's last-seen age: months from 30 days, days, hours, minutes, else "just now".
    static System::String* AgeText(System::DateTime since, System::DateTime now);

    // The fill of line `line` of a list, into the line's object.
    void FillLine(int32_t kind, int32_t line, NuvraEngine::GameObject* item);
    // Which of the window's lists this is (-1: none).
    int32_t KindOfList(LoopScrollList* list) const;

    // Whether the player's own post holds the permission (none without a group).
    static bool Holds(int32_t permission);
    // A group name or notice the player submits: false, after the refusal's tip (the name tip of
    // TextUtil), when the name rules (names only), the blocked words or the forbidden names
    // refuse it.
    static bool AcceptsSubmittedText(System::String* text, bool isName);

    // State.
    int32_t page = 0;
    uint8_t mode = 0;
    int32_t selectedKind = 0;
    int32_t searchMode = 0;
    int32_t directoryCount = 0;
    bool needsHeader = true;
    bool firstShow = true;
    int32_t tab = 0;
    bool refreshPending = false;
    int32_t flaggedCount = 0;
    // The edited post of the settings view (0-3).
    uint8_t editedPost = 0;
    System::String* defaultNotice = nullptr;
    System::Collections::Generic::List<NuvraEngine::GameObject*>* directoryCells = nullptr;
    System::Collections::Generic::List<NuvraEngine::GameObject*>* flaggedCells = nullptr;
    System::Collections::Generic::List<int32_t>* flaggedMembers = nullptr;

    // Widgets (found by name on init).
    NuvraEngine::GameObject* startRoot = nullptr;
    System::ArrayOf<NuvraEngine::UI::RawImage*>* startPictures = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* captionTexts = nullptr;
    NuvraEngine::GameObject* createRoot = nullptr;
    NuvraEngine::UI::InputField* nameInput = nullptr;
    NuvraEngine::GameObject* nameImage = nullptr;
    NuvraEngine::UI::Text* kindText = nullptr;
    NuvraEngine::UI::Text* argumentText = nullptr;
    NuvraEngine::GameObject* directoryRoot = nullptr;
    LoopScrollList* directoryList = nullptr;
    NuvraEngine::UI::Text* emptyText = nullptr;
    NuvraEngine::UI::Text* kindButtonText = nullptr;
    NuvraEngine::UI::Text* searchCaption = nullptr;
    NuvraEngine::UI::InputField* searchInput = nullptr;
    NuvraEngine::UI::Text* searchHint = nullptr;
    NuvraEngine::GameObject* groupRoot = nullptr;
    NuvraEngine::GameObject* tabArea = nullptr;
    TabGroup* tabBar = nullptr;
    NuvraEngine::Transform* highlight = nullptr;
    TabGroup* subTabBar = nullptr;
    NuvraEngine::GameObject* badge = nullptr;
    NuvraEngine::GameObject* tabOneRoot = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* optionalPanels = nullptr;
    NuvraEngine::UI::Text* groupNameText = nullptr;
    NuvraEngine::UI::Text* groupLevelText = nullptr;
    NuvraEngine::UI::Text* groupCountText = nullptr;
    NuvraEngine::UI::Text* groupSecondCountText = nullptr;
    NuvraEngine::UI::Text* groupKindText = nullptr;
    NuvraEngine::UI::Text* groupValueText = nullptr;
    NuvraEngine::UI::Text* groupNoticeText = nullptr;
    NuvraEngine::UI::Text* flaggedCountText = nullptr;
    LoopScrollList* flaggedList = nullptr;
    // The settings panel and its view.
    NuvraEngine::GameObject* settingsRoot = nullptr;
    NuvraEngine::UI::Text* settingsNameText = nullptr;
    NuvraEngine::UI::Text* joinRuleText = nullptr;
    NuvraEngine::UI::Text* levelRuleText = nullptr;
    NuvraEngine::UI::Text* settingsNoticeText = nullptr;
    // The permission rows: the children of the rows' object, in order.
    System::ArrayOf<NuvraEngine::GameObject*>* permissionRows = nullptr;
    NuvraEngine::GameObject* lockImage = nullptr;
    NuvraEngine::UI::Text* postText = nullptr;
    NuvraEngine::UI::Text* postSummaryText = nullptr;
    // The lists panel: its root, the member, request and log views, the request view's empty
    // text and bulk bar; tabs 3 and 4's entry view.
    NuvraEngine::GameObject* listsRoot = nullptr;
    ListView memberView{};
    ListView requestView{};
    ListView logView{};
    NuvraEngine::UI::Text* requestEmptyText = nullptr;
    TabGroup* bulkBar = nullptr;
    ListView entryView{};

    static void RegisterClass(Runtime::ClassBuilder<MemberGroupWindow>& builder);

private:
    void FindWidgets();
    // A new confirm callback of the text-input dialog, bound to OnInputConfirmed.
    DialogInputCallback* InputConfirm();
    // The lists panel's view n shown alone (-1: all hidden; n >= 0 shows the panel's root).
    void SetView(int32_t n);
    void ShowTabCaptions(int32_t t);
    // SetLineCount, ScrollToLine (line at least 0), RefreshItems.
    static void RebuildList(LoopScrollList* list, int32_t count, int32_t line);
    void RebuildDirectory();
    void ShowNoticeStep();
    void FlushSettings();
    void FillDirectoryLine(int32_t line, NuvraEngine::GameObject* item);
    ViewClickCallback* SelectCallback();
    void FillMemberLine(int32_t kind, int32_t line, NuvraEngine::GameObject* item);
    void FillRequestLine(int32_t line, NuvraEngine::GameObject* item);
    void FillLogLine(int32_t line, NuvraEngine::GameObject* item);
    int32_t ListCount(int32_t kind) const;
};

// The line component of window 137's lists: hands its line to the window above it, with the
// list it sits in. The directory line keeps the group id its apply control selects.
class MemberGroupLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    // The apply control's press: the window's select with the kept id.
    void OnApply();

    int32_t groupId = 0;
    // A pooled line past the directory's data: its apply control selects nothing.
    bool placeholder = false;

    static void RegisterClass(Runtime::ClassBuilder<MemberGroupLine>& builder);
};

// Registers window 137 and its line in the game's assembly (with the list and tab classes); later
// calls do nothing.
void RegisterMemberGroupWindowClasses();
