/*
 * Drives the guild window, from the start page, create form and guild directory to the player's
 * own guild with its tabs and settings. Integer codes from the buttons and GuildMgr change events
 * come in; the handlers send requests, rewrite texts or ask for a list rebuild, which Update
 * carries out later. A MemberGroupLine then passes its index back to the window, which picks the
 * data by the list the line sits in. The fields page, tab, mode and selectedKind are shared by
 * these paths and decide what a code or reply means, so they are set before the step that reads
 * them. FindWidgets has to run first, and parts it doesn't find stay null and are skipped by the
 * helpers.
 */
#include "game/features/guild/views/MemberGroupWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/DialogInputCallback.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/ui/views/CardViews.h"
#include "game/ui/views/MemberRowViews.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/TimeSpan.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Text;

namespace
{
// Goes through the engine's own conversion to bool instead of a plain pointer test. The widget
// helpers below rely on it, so a part that was not found is skipped without an error.
template <class T>
bool GroupLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* Utf8(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

System::String* Decimal(int64_t value)
{
    return Utf8(std::to_string(value));
}

// The table text with this id is the format string. The arguments are objects, so callers wrap
// plain integers with Runtime::Box first.
System::String* FormatText(uint32_t id, std::initializer_list<System::Object*> args)
{
    return System::StringFormatter::Format(TextUtil::GetText(id), args);
}

// Lets callers go straight on to ToUtf8, GetLength or a setter when a record or widget gives a
// null string.
System::String* OrEmpty(System::String* text)
{
    return text != nullptr ? text : System::String::GetEmpty();
}

// Leaves the widget's markup setting as it is, which suits table texts and numbers. Names, notices
// and other foreign text go through SetPlainText instead.
void SetGroupText(Text* text, System::String* value)
{
    if (GroupLive(text))
        text->set_text(value);
}

// A text another player or the server wrote: shown as it is, never read as markup.
void SetPlainText(Text* text, System::String* value)
{
    if (!GroupLive(text))
        return;
    // Markup goes off before the text is set, so the new text is not taken as markup even for a
    // moment. The setting then stays off on the widget.
    text->set_richText(false);
    text->set_text(OrEmpty(value));
}

void ShowObject(GameObject* object, bool shown)
{
    if (GroupLive(object))
        object->SetActive(shown);
}

// A null root gives null back, so lookups can be chained: when a panel is missing, the parts
// searched under it come out null too.
GameObject* Part(GameObject* root, const char* name)
{
    return GroupLive(root) ? FindNamedChild(root, System::String::NewUtf8(name)) : nullptr;
}

template <class T>
T* PartComponent(GameObject* root, const char* name)
{
    return GroupLive(root) ? FindChildComponent<T>(root, System::String::NewUtf8(name)) : nullptr;
}

// The recycling list of the named object: on it or below it (a scroll view carries its list on
// its content).
LoopScrollList* ListPart(GameObject* root, const char* name)
{
    GameObject* object = Part(root, name);
    if (!GroupLive(object))
        return nullptr;
    // The first list found wins if the object holds several. With none the result is null, and
    // RebuildList later ignores a null list.
    System::ArrayOf<LoopScrollList*>* lists = object->GetComponentsInChildren<LoopScrollList>(true);
    return lists->GetLength() > 0 ? lists->At(0) : nullptr;
}

// The text of a line's named part (null when the line has none).
Text* LineText(GameObject* item, const char* name)
{
    return PartComponent<Text>(item, name);
}

// The line's text where it has no part of that name: its first text.
Text* LineTextOrFirst(GameObject* item, const char* name)
{
    // The fallback calls the item directly, so the item must be live. FillLine and
    // UpdateDirectoryCell both make sure of that before a line is filled.
    Text* text = LineText(item, name);
    return text != nullptr ? text : item->GetComponentInChildren<Text>();
}

void Tip(uint32_t id)
{
    PromptMgr::get_Instance()->ShowMessage(MemberGroupWindow::kTipStyle, TextUtil::GetText(id));
}

// Gives an empty string, not null, for a missing field, so the callers can ask for the length or
// test for emptiness straight away.
System::String* InputText(NuvraEngine::UI::InputField* input)
{
    return GroupLive(input) ? OrEmpty(input->get_text()) : System::String::GetEmpty();
}

// Tests for the manager before asking for it. Callers take null as having no guild data and either
// stop or show zero counts.
GuildMgr* Group()
{
    return GuildMgr::HasInstance() ? GuildMgr::get_Instance() : nullptr;
}

// Falls back to 0 when there is no player data manager.
int32_t OwnPlayerId()
{
    return PlayerDataMgr::HasInstance() ? PlayerDataMgr::get_Instance()->GetPlayerId() : 0;
}

// Jobs 0 to 8 have consecutive texts from the base, so job 3 reads kJobTextBase + 3. From 9
// upwards one fixed text is used, which keeps an unknown job from running into the ids behind the
// block.
System::String* JobText(uint8_t job)
{
    return TextUtil::GetText(job < 9 ? MemberGroupWindow::kJobTextBase + job : 59001u);
}

// Posts have consecutive texts from the base: post 2 reads kPostTextBase + 2. There is no range
// check here, so the post has to be a valid one.
System::String* PostText(int32_t post)
{
    return TextUtil::GetText(MemberGroupWindow::kPostTextBase + static_cast<uint32_t>(post));
}

System::String* LevelText(int32_t level)
{
    return FormatText(MemberGroupWindow::kLevelText, {Runtime::Box(level)});
}

// Builds "count/limit", so 12 and 50 give "12/50". The 64-bit parameters take the narrower record
// fields without loss.
System::String* CountPair(int64_t count, int64_t limit)
{
    return Utf8(std::to_string(count) + "/" + std::to_string(limit));
}

using GroupAction = NuvraEngine::Events::EngineAction;

void BindApply(GameObject* item, MemberGroupLine* line)
{
    auto* button = PartComponent<NuvraEngine::UI::Button>(item, MemberGroupWindow::kLineApplyName);
    if (!GroupLive(button))
        return;
    // Lines are reused and RefreshHeader binds them again after a directory rebuild. Without
    // clearing first, the listeners would pile up and one click would apply several times.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(
        static_cast<GroupAction*>(System::Delegate::Of<&MemberGroupLine::OnApply>(Runtime::ClassOf<GroupAction>(), line)));
}
} // namespace

// Looks up just what is not live yet, so calling it again is harmless. The root comes first
// because the list is searched beneath it.
void MemberGroupWindow::ListView::Lookup(GameObject* owner, const char* rootName)
{
    if (!GroupLive(root))
        root = Part(owner, rootName);
    if (!GroupLive(list))
        list = ListPart(root, kViewListName);
}

void MemberGroupWindow::ListView::Show(bool shown) const
{
    ShowObject(root, shown);
}

void MemberGroupWindow::ListView::RegisterClass(Runtime::ClassBuilder<ListView>& builder)
{
    builder.Field("root", &ListView::root);
    builder.Field("list", &ListView::list);
}

// The three lists are created here because later code calls Clear, Contains and Add on them
// without a null test.
MemberGroupWindow::MemberGroupWindow()
    : directoryCells(Runtime::New<System::Collections::Generic::List<GameObject*>>()),
      flaggedCells(Runtime::New<System::Collections::Generic::List<GameObject*>>()),
      flaggedMembers(Runtime::New<System::Collections::Generic::List<int32_t>>())
{
}

System::String* MemberGroupWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

// Resolves the widgets by name, once, from OnInit. Each panel's root is found before its parts,
// since the parts are searched under that root; moving a part's line above its root's line would
// leave the part null.
void MemberGroupWindow::FindWidgets()
{
    GameObject* own = get_gameObject();
    startRoot = Part(own, kStartRootName);
    startPictures = System::ArrayOf<NuvraEngine::UI::RawImage*>::New(2);
    // The prefab numbers these parts from 1 while the array starts at 0, so entry 0 holds the part
    // whose name ends in "1". The captions and optional panels below follow the same pattern.
    for (int32_t i = 0; i < 2; ++i)
        startPictures->At(i) = PartComponent<NuvraEngine::UI::RawImage>(
            startRoot, (std::string(kStartPictureName) + std::to_string(i + 1)).c_str());
    captionTexts = System::ArrayOf<Text*>::New(2);
    for (int32_t i = 0; i < 2; ++i)
        captionTexts->At(i) = PartComponent<Text>(Part(own, (std::string(kCaptionName) + std::to_string(i + 1)).c_str()),
                                                  kLineTextName);
    createRoot = Part(own, kCreateRootName);
    nameInput = PartComponent<NuvraEngine::UI::InputField>(createRoot, kNameInputName);
    nameImage = Part(createRoot, kNameImageName);
    kindText = PartComponent<Text>(createRoot, kKindTextName);
    argumentText = PartComponent<Text>(own, kArgumentTextName);
    directoryRoot = Part(own, kDirectoryRootName);
    directoryList = ListPart(directoryRoot, kDirectoryListName);
    emptyText = PartComponent<Text>(directoryRoot, kEmptyTextName);
    kindButtonText = PartComponent<Text>(directoryRoot, kKindButtonTextName);
    searchCaption = PartComponent<Text>(directoryRoot, kSearchCaptionName);
    searchInput = PartComponent<NuvraEngine::UI::InputField>(directoryRoot, kSearchInputName);
    searchHint = PartComponent<Text>(directoryRoot, kSearchHintName);
    groupRoot = Part(own, kGroupRootName);
    tabArea = Part(own, kTabAreaName);
    tabBar = PartComponent<TabGroup>(tabArea, kTabBarName);
    if (GameObject* mark = Part(tabArea, kHighlightName))
        highlight = mark->get_transform();
    subTabBar = PartComponent<TabGroup>(own, kSubTabBarName);
    badge = Part(own, kBadgeName);
    tabOneRoot = Part(own, kTabOneRootName);
    optionalPanels = System::ArrayOf<GameObject*>::New(2);
    for (int32_t i = 0; i < 2; ++i)
        optionalPanels->At(i) = Part(tabOneRoot, (std::string(kOptionalPanelName) + std::to_string(i + 1)).c_str());
    groupNameText = PartComponent<Text>(tabOneRoot, kGroupNameName);
    groupLevelText = PartComponent<Text>(tabOneRoot, kGroupLevelName);
    groupCountText = PartComponent<Text>(tabOneRoot, kGroupCountName);
    groupSecondCountText = PartComponent<Text>(tabOneRoot, kGroupSecondCountName);
    groupKindText = PartComponent<Text>(tabOneRoot, kGroupKindName);
    groupValueText = PartComponent<Text>(tabOneRoot, kGroupValueName);
    groupNoticeText = PartComponent<Text>(tabOneRoot, kGroupNoticeName);
    flaggedCountText = PartComponent<Text>(tabOneRoot, kFlaggedCountName);
    flaggedList = ListPart(tabOneRoot, kFlaggedListName);
    settingsRoot = Part(own, kSettingsRootName);
    settingsNameText = PartComponent<Text>(settingsRoot, kSettingsNameName);
    joinRuleText = PartComponent<Text>(settingsRoot, kJoinRuleName);
    levelRuleText = PartComponent<Text>(settingsRoot, kLevelRuleName);
    settingsNoticeText = PartComponent<Text>(settingsRoot, kSettingsNoticeName);
    lockImage = Part(settingsRoot, kLockImageName);
    postText = PartComponent<Text>(settingsRoot, kPostTextName);
    postSummaryText = PartComponent<Text>(settingsRoot, kPostSummaryName);
    if (GameObject* rows = Part(settingsRoot, kPermissionRowsName))
    {
        NuvraEngine::Transform* parent = rows->get_transform();
        // A row's position among its siblings is its permission number in StepPost and
        // TogglePermission, so the child order matters. Children beyond kPermissionRows are
        // ignored, and fewer children give a shorter array, whose length the loops use.
        const int32_t count = std::min(parent->get_childCount(), kPermissionRows);
        permissionRows = System::ArrayOf<GameObject*>::New(count);
        for (int32_t i = 0; i < count; ++i)
            permissionRows->At(i) = parent->GetChild(i)->get_gameObject();
    }
    listsRoot = Part(own, kListsRootName);
    ListView* views[3] = {&memberView, &requestView, &logView};
    // The order of kViewNames has to match the array above, and both match the numbers SetView
    // takes: 0 members, 1 requests, 2 log.
    for (int32_t i = 0; i < 3; ++i)
        views[i]->Lookup(listsRoot, kViewNames[i]);
    // Both parts are searched under the request view's root, which exists only after the lookup
    // loop above has run.
    requestEmptyText = PartComponent<Text>(requestView.root, kEmptyTextName);
    bulkBar = PartComponent<TabGroup>(requestView.root, kBulkBarName);
    entryView.Lookup(own, kEntryViewName);
}

void MemberGroupWindow::OnInit()
{
    GuildMgr::get_Instance()->Changes().AddListener(this);
    FindWidgets();
    ShowObject(settingsRoot, false);
    for (ListView* view : {&memberView, &requestView, &logView, &entryView})
    {
        if (GroupLive(view->list))
            view->list->EnsureInit();
    }
    // No view has the number -1, so this hides the three views, and being negative it doesn't
    // switch the lists root on either.
    SetView(-1);
    ShowObject(listsRoot, false);
    for (LoopScrollList* list : {directoryList, flaggedList})
    {
        if (GroupLive(list))
            list->EnsureInit();
    }
}

// The first argument picks the purpose: 2 browses guilds (mode 1), 1 creates one (mode 0) and uses
// the second argument as a number to display. Both lead to the start page, where ChooseKind reads
// mode to know what picking a kind should do.
void MemberGroupWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    GuildMgr::get_Instance()->Changes().AddListener(this);
    if (firstShow)
    {
        RefreshHeader();
        firstShow = false;
    }
    // Null or empty arguments give 0, which matches neither branch below, so the mode and captions
    // stay as they were.
    const int32_t first = args != nullptr && args->GetLength() > 0 ? args->At(0) : 0;
    if (first == 2)
    {
        mode = 1;
        for (int32_t i = 0; i < 2; ++i)
            SetGroupText(captionTexts->At(i), TextUtil::GetText(kBrowseCaptionText));
    }
    else if (first == 1)
    {
        mode = 0;
        for (int32_t i = 0; i < 2; ++i)
            SetGroupText(captionTexts->At(i), TextUtil::GetText(kCreateCaptionText));
        // args can't be null here, because first could become 1 only by being read from it. The
        // second argument is optional and counts as 0.
        const int32_t second = args->GetLength() > 1 ? args->At(1) : 0;
        SetGroupText(argumentText, Decimal(second));
    }
    ShowPage(1);
}

void MemberGroupWindow::OnVisible(bool visible)
{
    if (!visible)
    {
        // With page back at 0, the ShowPage call on the next showing is not mistaken for a repeat
        // and really switches the panels on.
        page = 0;
        // Hiding the window on tab 1 closes the settings panel and sends pending settings. Code
        // 998 is used because 999 would also go through SelectTab(0) and return to the main
        // screen.
        if (tab == 1)
            OnSettingsButton(998);
        return;
    }
    GuildMgr::get_Instance()->Changes().AddListener(this);
    if (firstShow)
    {
        RefreshHeader();
        firstShow = false;
    }
    RequestWaitMgr* wait = RequestWaitMgr::get_Instance();
    // The Remove at the end has to name the same three leading numbers. There is no early return
    // between the two calls, so the pair stays balanced.
    wait->Add(0, 3, 0, true, nullptr);
    // Loaded before RefreshInfoTab, which shows this text in place of an empty notice. The flagged
    // count below likewise comes before ShowPage(4), whose list rebuild needs it.
    defaultNotice = TextUtil::GetText(kDefaultNoticeText);
    RefreshInfoTab();
    RefreshFlaggedCount();
    ShowPage(4);
    wait->Remove(0, 3, 0);
}

// Turns a manager change into the smallest refresh that covers it. A window that is not the one
// the UI manager holds under kWindowId ignores the change.
void MemberGroupWindow::OnGameEvent(GuildChange change)
{
    if (Find() != this)
        return;
    switch (change.kind)
    {
    case GuildChange::Kind::Directory:
        OnDirectoryReply();
        break;
    case GuildChange::Kind::DirectoryCell:
        UpdateDirectoryCell(GuildMgr::get_Instance()->GetListEntry(change.pendingId));
        break;
    case GuildChange::Kind::Requests:
        RebuildRequestList();
        break;
    case GuildChange::Kind::Notice:
        ShowNotice();
        break;
    case GuildChange::Kind::Info:
        RefreshInfoTab();
        break;
    case GuildChange::Kind::Members:
        // The member positions are collected again at once, because the old ones may point at
        // other members now. The list itself waits for Update, so several changes before then cost
        // one rebuild.
        RefreshFlaggedCount();
        refreshPending = true;
        break;
    case GuildChange::Kind::ServerFlag:
        SetBadge(4, change.on);
        break;
    case GuildChange::Kind::Relist:
        // Asks for the directory again rather than redrawing the entries at hand. The lines change
        // when a Directory change arrives and OnDirectoryReply runs.
        GuildMgr::RequestLegionList(static_cast<uint8_t>(GetSelectedKind()));
        break;
    }
}

void MemberGroupWindow::OnDestroy()
{
    // Checks for the manager first, so that tearing the window down doesn't ask for an instance
    // that is already gone.
    if (GuildMgr::HasInstance())
        GuildMgr::get_Instance()->Changes().RemoveListener(this);
}

void MemberGroupWindow::Update()
{
    if (!refreshPending)
        return;
    // Cleared before the work, so a request raised during the rebuild is kept for the next Update.
    // Page 4 rebuilds the directory in mode 2 and the flagged members otherwise, page 3 rebuilds
    // the directory, and on other pages the request is dropped.
    refreshPending = false;
    if (page == 4)
    {
        if (mode == 2)
            RebuildDirectory();
        else
            RebuildList(flaggedList, flaggedCount, 0);
    }
    else if (page == 3)
    {
        RebuildDirectory();
    }
}

// Shows one of five pages after hiding the page roots. Asking for the current page again doesn't
// touch the panels; for pages 3 and 4 it only requests a list rebuild, which is how a new
// directory reply refreshes an open directory.
void MemberGroupWindow::ShowPage(int32_t n)
{
    if (n == page)
    {
        if (n == 3 || n == 4)
            refreshPending = true;
        return;
    }
    // Set before the switch because SelectTab leads to ShowTabCaptions, which shows the tab area
    // only while page is 4. Page 5 selects tab 2 through the same path but with the tab area
    // hidden.
    page = n;
    for (GameObject* root : {startRoot, createRoot, directoryRoot, groupRoot, listsRoot})
        ShowObject(root, false);
    switch (n)
    {
    case 1:
        ShowObject(startRoot, true);
        // The array is null until FindWidgets has run, and the loop condition covers that. Each
        // picture has a fixed name in kStartPictures at the same index.
        for (int32_t i = 0; startPictures != nullptr && i < startPictures->GetLength(); ++i)
        {
            if (GroupLive(startPictures->At(i)))
                LocalImageCache::LoadImage(System::String::NewUtf8(kStartPictures[i]), startPictures->At(i), true, nullptr);
        }
        break;
    case 2:
        // The form opens without the picture beside the name; it appears once ShowNameImage picks
        // a sprite for it.
        ShowObject(nameImage, false);
        ShowObject(createRoot, true);
        break;
    case 3:
        ShowObject(directoryRoot, true);
        refreshPending = true;
        break;
    case 4:
        ShowObject(groupRoot, true);
        SelectTab(1);
        break;
    case 5:
        ShowObject(listsRoot, true);
        SelectTab(2);
        break;
    default:
        break;
    }
}

// Takes 0 for members, 1 for requests and 2 for the log. A real view also switches on the root
// above it, since a view under a hidden root would not be seen.
void MemberGroupWindow::SetView(int32_t n)
{
    if (n >= 0)
        ShowObject(listsRoot, true);
    const ListView* views[3] = {&memberView, &requestView, &logView};
    for (int32_t i = 0; i < 3; ++i)
        views[i]->Show(i == n);
}

// Fits the sub tab bar to the main tab. Tabs 3 and 4 have no sub tabs, so the bar goes away
// completely there.
void MemberGroupWindow::ShowTabCaptions(int32_t t)
{
    ShowObject(tabArea, page == 4);
    if (!GroupLive(subTabBar))
        return;
    subTabBar->get_gameObject()->SetActive(t < 3);
    // Tab 1 has one sub tab and tab 2 has four, so on tab 2 the buttons 0 to 3 are shown and
    // labelled and button 4 onwards is hidden. The loop stops at the shorter of the bar and
    // kSubTabCount.
    const int32_t shown = t == 1 ? 1 : t == 2 ? 4 : 0;
    for (int32_t i = 0; i < subTabBar->GetTabCount() && i < kSubTabCount; ++i)
    {
        ShowObject(subTabBar->GetTabObject(i), i < shown);
        if (i < shown)
            subTabBar->SetTabLabel(i, TextUtil::GetText(t == 1 ? kTabOneCaption : kTabTwoCaptions[i]));
    }
}

// One set of codes serves both bars: 1 to 4 are main tabs, 51 to 56 are sub tabs, and 0 leaves for
// the main screen. Other codes do nothing. A sub tab code depends on the current main tab, so 51
// means the member list on tab 2 but the flagged members on tab 1.
void MemberGroupWindow::SelectTab(int32_t code)
{
    if (code >= 1 && code <= 4)
    {
        ShowObject(tabOneRoot, code == 1);
        ShowObject(listsRoot, code == 2);
        entryView.Show(code >= 3);
        if (GroupLive(tabBar) && code - 1 < tabBar->GetTabCount())
        {
            if (GroupLive(highlight))
            {
                GameObject* button = tabBar->GetTabObject(code - 1);
                // Takes the highlight's own position and replaces only x with the button's, so the
                // mark slides along the bar and keeps its height and depth.
                NuvraEngine::Vector3 at = highlight->get_localPosition();
                at.x = button->get_transform()->get_localPosition().x;
                highlight->set_localPosition(at);
            }
            tabBar->Select(code - 1);
        }
        // Has to be set before SelectTab(51) below, which reads tab to decide which list to build.
        // With the old value it would fill the list of the tab just left.
        tab = code;
        ShowTabCaptions(code);
        if (code <= 2)
        {
            // Tab 1 switches on the first panel and tab 2 both, because index i is shown while i
            // is below the code.
            for (int32_t i = 0; optionalPanels != nullptr && i < optionalPanels->GetLength(); ++i)
                ShowObject(optionalPanels->At(i), i < code);
            SelectTab(51);
            return;
        }
        RebuildList(entryView.list, ListCount(kEntryList), 0);
        return;
    }
    if (code >= 51 && code <= 56)
    {
        // Sub tab buttons count from 0, so code 53 selects button 2.
        if (GroupLive(subTabBar))
            subTabBar->Select(code - 51);
        switch (code)
        {
        case 51:
            if (tab == 2)
            {
                SetView(0);
                RebuildList(memberView.list, ListCount(kMemberList), 0);
            }
            else if (tab == 1)
            {
                // The flagged list is not built here; Update does it, together with any other
                // refresh asked for before then.
                refreshPending = true;
            }
            break;
        case 52:
            if (tab == 2)
            {
                SetView(1);
                RebuildRequestList();
            }
            break;
        case 53:
            if (tab == 2)
            {
                // Mode 2 means the directory is shown inside the guild tabs. It keeps
                // OnDirectoryReply from switching pages and makes FillDirectoryLine hide the apply
                // button, so it must be set before the reply comes in.
                mode = 2;
                GuildMgr::RequestLegionList(static_cast<uint8_t>(selectedKind));
            }
            break;
        case 54:
            if (tab == 2)
            {
                SetView(2);
                RebuildList(logView.list, ListCount(kLogList), 0);
            }
            break;
        default:
            break;
        }
        return;
    }
    // Puts the panels back as tab 1 expects them before leaving, so the window doesn't come up
    // again with the settings panel covering the tabs.
    if (code == 0)
    {
        ShowObject(settingsRoot, false);
        ShowObject(tabArea, true);
        ShowObject(tabOneRoot, true);
        if (UIMgr::HasInstance())
            UIMgr::get_Instance()->BackToMain();
    }
}

// Each step relies on the one before: the new count has to be known before scrolling to a line,
// and the items are refilled once the position is right. A negative line is taken as the first.
void MemberGroupWindow::RebuildList(LoopScrollList* list, int32_t count, int32_t line)
{
    if (!GroupLive(list))
        return;
    list->SetLineCount(count);
    list->ScrollToLine(std::max(line, 0));
    list->RefreshItems();
}

void MemberGroupWindow::RebuildDirectory()
{
    // The rebuild comes before RefreshHeader because that step reads the ids back from the lines.
    // The flag has to be raised in between, or RefreshHeader returns at once.
    RebuildList(directoryList, directoryCount, 0);
    // The callback step follows every rebuild: the pooled lines' ids again.
    needsHeader = true;
    RefreshHeader();
}

void MemberGroupWindow::RebuildRequestList()
{
    // The one count drives the list, the empty text and the bulk button, so the three can't
    // disagree.
    const int32_t count = ListCount(kRequestList);
    RebuildList(requestView.list, count, 0);
    ShowObject(GroupLive(requestEmptyText) ? requestEmptyText->get_gameObject() : nullptr, count == 0);
    // The bulk button needs both a waiting request and the rules permission; with either missing
    // it stays visible but can't be pressed.
    if (GroupLive(bulkBar))
        bulkBar->SetTabInteractable(0, count > 0 && Holds(kRulesPermission));
}

// Serves both as the length when a list is built and as the bound FillLine checks against, so the
// two agree. Without a manager, or for a kind not named here, the count is 0.
int32_t MemberGroupWindow::ListCount(int32_t kind) const
{
    GuildMgr* group = Group();
    if (group == nullptr)
        return 0;
    switch (kind)
    {
    case kDirectoryList: return directoryCount;
    case kFlaggedList: return flaggedCount;
    case kMemberList: return group->GetMemberCount();
    case kRequestList: return group->GetApplicantCount();
    case kLogList: return group->GetLogCount();
    default: return 0;
    }
}

// Walks the directory's pooled rows after a rebuild, gives each its guild id and click handlers,
// and marks the spare rows as placeholders. It then resets the search captions and the badge. It
// does nothing unless needsHeader is set, so callers that want another pass have to raise the flag
// first.
void MemberGroupWindow::RefreshHeader()
{
    if (!needsHeader)
        return;
    needsHeader = false;
    if (GroupLive(directoryList))
    {
        for (int32_t p = 0; p < directoryList->GetRowCount(); ++p)
        {
            GameObject* item = directoryList->GetRow(p);
            auto* line = GroupLive(item) ? item->GetComponent<MemberGroupLine>() : nullptr;
            if (line == nullptr)
                continue;
            Text* id = LineText(item, kLineIdName);
            if (p < directoryCount)
            {
                // The id is read back from the text that FillDirectoryLine wrote, so "1207"
                // becomes 1207. A missing or empty text gives 0, which OnDirectorySelect refuses
                // to send.
                const std::string digits = GroupLive(id) ? OrEmpty(id->get_text())->ToUtf8() : std::string();
                line->groupId = static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
                line->placeholder = false;
                BindApply(item, line);
                if (auto* row = item->GetComponent<DirectoryRow>())
                    row->SetCallback(SelectCallback(), line->groupId);
                continue;
            }
            line->placeholder = true;
            // Spare rows get a made-up id from their position, so row 5 gets kPlaceholderIdBase +
            // 5. The placeholder flag set above keeps OnApply from sending it.
            line->groupId = kPlaceholderIdBase + p;
            SetGroupText(id, Decimal(line->groupId));
            // The rows are pooled and come by here again on later passes, so the check keeps each
            // in the list once.
            if (!directoryCells->Contains(item))
                directoryCells->Add(item);
        }
    }
    if (GroupLive(flaggedList))
    {
        for (int32_t p = 0; p < flaggedList->GetRowCount(); ++p)
        {
            GameObject* item = flaggedList->GetRow(p);
            if (GroupLive(item) && !flaggedCells->Contains(item))
                flaggedCells->Add(item);
        }
    }
    // Mode 1 searches by id. The mode and its captions are reset together, and since directory
    // rebuilds run through here, a switch to name search lasts until the next rebuild.
    searchMode = 1;
    SetGroupText(searchCaption, TextUtil::GetText(kSearchIdCaptions[0]));
    SetGroupText(searchHint, TextUtil::GetText(kSearchIdCaptions[1]));
    if (GuildMgr* group = Group())
        ShowObject(badge, group->GetServerFlag() != 0);
}

// Kind 0 goes back. For a real kind, mode decides: 0 opens the create form, anything else asks for
// the directory of that kind.
void MemberGroupWindow::ChooseKind(int32_t kind)
{
    if (kind == 0)
    {
        if (UIMgr::HasInstance())
            UIMgr::get_Instance()->GoBack();
        return;
    }
    if (mode == 0)
    {
        OpenCreateForm(kind);
        return;
    }
    // Stored before the request, because OnDirectoryReply reads it to caption the button that
    // switches between the kinds.
    selectedKind = kind;
    GuildMgr::RequestLegionList(static_cast<uint8_t>(kind));
}

// Clears the name left from an earlier visit and keeps the kind, which SubmitCreate sends along
// with the name.
void MemberGroupWindow::OpenCreateForm(int32_t kind)
{
    selectedKind = kind;
    if (GroupLive(nameInput))
        nameInput->set_text(System::String::GetEmpty());
    if (GroupLive(kindText))
    {
        kindText->set_text(TextUtil::GetText(kKindTextBase + static_cast<uint32_t>(kind)));
        kindText->set_color(ColorTable::Entry(kind == 1 ? 31 : 19));
    }
    ShowPage(2);
}

// Returns true when the text may be sent. The name rules apply only when isName is set, so a
// notice passes that test and faces the word checks alone. The first check shows a tip on failure;
// the last one returns false with no tip from here.
bool MemberGroupWindow::AcceptsSubmittedText(System::String* text, bool isName)
{
    if ((isName && TextUtil::IsInvalidName(text)) || text == nullptr || !TextUtil::IsFreeOfBlockedWords(text))
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(TextUtil::kNameInvalidTip));
        return false;
    }
    // ContainsForbiddenName takes an array, so the single text is wrapped in one of length 1.
    auto* texts = System::ArrayOf<System::String*>::New(1);
    texts->At(0) = text;
    return !TextUtil::ContainsForbiddenName(texts);
}

void MemberGroupWindow::OnCreateButton(int32_t n)
{
    if (n == 0)
    {
        ShowPage(1);
        return;
    }
    if (n == 1)
        SubmitCreate(InputText(nameInput));
}

// An empty name ends here with no message. The kind sent is the one OpenCreateForm stored.
void MemberGroupWindow::SubmitCreate(System::String* name)
{
    if (System::String::IsNullOrEmpty(name) || !AcceptsSubmittedText(name, true))
        return;
    GuildMgr::CreateGuild(name, static_cast<uint8_t>(selectedKind));
}

// Takes over a new directory from the manager. The count is stored first because the empty text,
// the rebuild and the placeholder marking all depend on it.
void MemberGroupWindow::OnDirectoryReply()
{
    GuildMgr* group = Group();
    directoryCount = group != nullptr ? group->GetListCount() : 0;
    ShowObject(GroupLive(emptyText) ? emptyText->get_gameObject() : nullptr, directoryCount == 0);
    SetGroupText(kindButtonText, TextUtil::GetText(selectedKind == 1 ? kKindOneButtonText : kKindTwoButtonText));
    // Outside mode 2 the directory is a page of its own, and ShowPage(3) asks for the rebuild
    // whether the page is new or already open. In mode 2 page stays at 4, since switching to 3
    // would hide the guild panels around the list.
    if (mode != 2)
    {
        ShowPage(3);
        return;
    }
    ShowObject(directoryRoot, true);
    refreshPending = true;
}

// Button 0 goes back, 1 searches, 3 switches to the other kind and 4 changes between id and name
// search.
void MemberGroupWindow::OnDirectoryButton(int32_t n)
{
    switch (n)
    {
    case 0:
        // Away from tab 2 the directory is its own page and back leads to the start page. On tab 2
        // it is embedded, so it is hidden and the member list selected; mode leaves 2 so that
        // Update rebuilds the flagged list on page 4 again.
        if (tab != 2)
        {
            ShowPage(1);
            return;
        }
        mode = 0;
        ShowObject(directoryRoot, false);
        SelectTab(51);
        return;
    case 1:
    {
        System::String* text = InputText(searchInput);
        // Nothing is sent for an empty field. The flag is true for an id search, which is mode 1,
        // and false for a name search.
        if (text->GetLength() > 0)
            GuildMgr::SearchGuild(searchMode == 1, text);
        return;
    }
    case 3:
        ChooseKind(selectedKind == 1 ? 2 : 1);
        return;
    case 4:
    {
        // Flips between 1 and 2. The caption and hint come as a pair from the array for the new
        // mode, so they change together.
        searchMode = searchMode == 1 ? 2 : 1;
        const uint32_t* captions = searchMode == 2 ? kSearchNameCaptions : kSearchIdCaptions;
        SetGroupText(searchCaption, TextUtil::GetText(captions[0]));
        SetGroupText(searchHint, TextUtil::GetText(captions[1]));
        return;
    }
    default:
        return;
    }
}

// Writes the guild record into the info tab and the matching settings texts. It runs when the
// window becomes visible and again on an Info change.
void MemberGroupWindow::RefreshInfoTab()
{
    GuildMgr* group = Group();
    if (group == nullptr)
        return;
    const GuildInfo& info = group->GetGuildInfo();
    // An id of 0 means there is no guild record, so the texts keep what they show.
    if (info.id == 0)
        return;
    // The id goes in brackets after the name: a guild "Foxes" with id 1207 shows as "Foxes
    // (1207)". The name comes from a player, so the result is set as plain text.
    System::String* name = Utf8(OrEmpty(info.name)->ToUtf8() + " (" + std::to_string(info.id) + ")");
    SetPlainText(groupNameText, name);
    SetPlainText(settingsNameText, name);
    // The level is the byte after the name (as the guild's level rows read it); the kind the
    // record's first flag byte.
    SetGroupText(groupLevelText, LevelText(info.byte1));
    // Taking the kind from the record makes sub tab 53 ask for guilds of the player's own kind.
    selectedKind = info.value48;
    SetGroupText(groupKindText, TextUtil::GetText(kKindTextBase + info.value48));
    SetGroupText(groupCountText, CountPair(info.value24, info.limit3));
    SetGroupText(groupSecondCountText, CountPair(info.value28, info.value52));
    SetGroupText(groupValueText, Decimal(info.value32));
    ShowNoticeStep();
}

// Writes the notice to the info tab and the settings panel alike. An empty notice is replaced by
// the default text, which is itself null until OnVisible has loaded it, so it goes through
// OrEmpty.
void MemberGroupWindow::ShowNoticeStep()
{
    GuildMgr* group = Group();
    System::String* notice = group != nullptr ? group->GetGuildInfo().notice : nullptr;
    System::String* shown = System::String::IsNullOrEmpty(notice) ? OrEmpty(defaultNotice) : notice;
    SetPlainText(groupNoticeText, shown);
    SetPlainText(settingsNoticeText, shown);
}

// Beyond refreshing the text this also opens the settings panel, which is why RefreshInfoTab calls
// ShowNoticeStep instead.
void MemberGroupWindow::ShowNotice()
{
    ShowNoticeStep();
    ShowObject(settingsRoot, true);
}

// Asks the UI manager for the window registered under kWindowId. With no manager or no such window
// the result is null.
MemberGroupWindow* MemberGroupWindow::Find()
{
    MemberGroupWindow* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(kWindowId, window))
        return nullptr;
    return window;
}

void MemberGroupWindow::RefreshFlaggedCount()
{
    flaggedMembers->Clear();
    if (GuildMgr* group = Group())
    {
        for (int32_t i = 0; i < group->GetMemberCount(); ++i)
        {
            if (group->GetMemberAt(i).flag40)
                flaggedMembers->Add(i);
        }
    }
    flaggedCount = flaggedMembers->GetCount();
    SetGroupText(flaggedCountText, FormatText(kFlaggedCountText, {Runtime::Box(flaggedCount)}));
}

// Button 1 opens the settings panel, 2 runs a travel shortcut and 999 asks whether to leave the
// guild.
void MemberGroupWindow::OnInfoButton(int32_t n)
{
    GuildMgr* group = Group();
    if (n == 1)
    {
        if (group != nullptr)
        {
            // A negative step moves neither rule: their texts are read.
            SetGroupText(joinRuleText, group->CycleJoinMode(-1));
            SetGroupText(levelRuleText, group->CycleJoinLevel(-1));
        }
        // Step -1 starts the permission table at the player's own post and fills it before the
        // panel is shown. The tab area and tab 1 are hidden below; OnSettingsButton brings them
        // back on closing.
        StepPost(-1);
        ShowObject(settingsRoot, true);
        ShowObject(tabArea, false);
        ShowObject(tabOneRoot, false);
        return;
    }
    if (n == 2)
    {
        GameUtil::RunShortcut(GameUtil::kTravelShortcut, kInfoShortcut, 0, nullptr);
        return;
    }
    if (n == 999)
    {
        // One callback serves the dialog's buttons, told apart by the numbers 0, 1 and 2 passed
        // beside it. OnLeaveDialog leaves the guild only on 1, so the other answers just end the
        // dialog.
        auto* callback = static_cast<DialogCallback*>(
            System::Delegate::Of<&MemberGroupWindow::OnLeaveDialog>(Runtime::ClassOf<DialogCallback>(), this));
        PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kLeaveTitleText),
                                                         TextUtil::GetText(kLeaveBodyText), callback, 0, callback, 1,
                                                         TextUtil::GetText(kLeaveButtonText), callback, 2,
                                                         TextUtil::GetEmptyText(), 4);
    }
}

void MemberGroupWindow::OnLeaveDialog(System::Object*, int32_t button)
{
    if (button == 1)
        GuildMgr::LeaveLegion();
}

// Asks about the player's own post through kOwnPost. No manager counts as no permission, so a true
// result also tells the caller that Group() is not null.
bool MemberGroupWindow::Holds(int32_t permission)
{
    GuildMgr* group = Group();
    return group != nullptr && group->HasRight(permission, kOwnPost);
}

// Sends the permission table and the join settings separately, each under its own permission. A
// post that holds just one of them sends just that part.
void MemberGroupWindow::FlushSettings()
{
    GuildMgr* group = Group();
    if (group == nullptr)
        return;
    if (Holds(kMatrixPermission))
        group->SendRights();
    if (Holds(kRulesPermission))
        group->SendJoinSettings();
}

// The codes overlap on purpose: 996 to 999 send the settings, 998 and above also close the panel,
// and 999 also leaves for the main screen. So 996 sends and keeps the panel open, while 998 closes
// it and sends. Code 2 edits the notice.
void MemberGroupWindow::OnSettingsButton(int32_t n)
{
    if (n >= 998)
    {
        ShowObject(settingsRoot, false);
        ShowObject(tabArea, true);
        ShowObject(tabOneRoot, true);
    }
    if (n == 2)
    {
        if (!Holds(kNoticePermission))
        {
            Tip(kNoNoticePermissionText);
            return;
        }
        GuildMgr* group = Group();
        InputDialogTexts texts;
        texts.title = TextUtil::GetText(kNoticeTitleText);
        texts.hint = defaultNotice;
        texts.note = TextUtil::GetText(kNoticeNoteText);
        // The current notice is passed along as the last argument, and kNoticeKind comes back to
        // OnTextEntered with the typed text.
        ShowInputDialog(texts, kNoticeLimit, nullptr, InputConfirm(), kNoticeKind,
                        group != nullptr ? group->GetGuildInfo().notice : nullptr);
        return;
    }
    if (n == 999)
        SelectTab(0);
    if (n >= 996 && n <= 999)
        FlushSettings();
}

// Every button here needs the rules permission. Buttons 1 and 2 step the join mode, 3 and 4 the
// minimum level, and 0 writes a recruiting message for the chat.
void MemberGroupWindow::OnConditionButton(int32_t n)
{
    if (!Holds(kRulesPermission))
    {
        Tip(kNoRulesPermissionText);
        return;
    }
    // No null test is needed, because Holds above returns true only when the manager exists.
    GuildMgr* group = Group();
    switch (n)
    {
    // The lower button of a pair passes 0 and the upper 1, so button 2 gives step 1. A negative
    // step is kept for reading the text without a change, as OnInfoButton does.
    case 1:
    case 2:
        SetGroupText(joinRuleText, group->CycleJoinMode(n == 1 ? 0 : 1));
        return;
    case 3:
    case 4:
        SetGroupText(levelRuleText, group->CycleJoinLevel(n == 3 ? 0 : 1));
        return;
    case 0:
    {
        const GuildInfo& info = group->GetGuildInfo();
        // Join mode 3 is closed. Advertising a guild nobody can join would be pointless, so a tip
        // takes the place of the dialog.
        if (info.byteA == 3)
        {
            Tip(kClosedJoinText);
            return;
        }
        InputDialogTexts texts;
        texts.title = TextUtil::GetText(kChatTitleText);
        texts.hint = FormatText(kChatHintText, {TextUtil::GetText(kKindTextBase + info.value48), OrEmpty(info.name)});
        texts.note = TextUtil::GetText(kChatNoteText);
        ShowInputDialog(texts, kChatLimit, nullptr, InputConfirm(), kChatKind, TextUtil::GetEmptyText());
        return;
    }
    default:
        return;
    }
}

// Both input dialogs share this callback. The kind given when the dialog opens tells OnTextEntered
// which one was confirmed.
DialogInputCallback* MemberGroupWindow::InputConfirm()
{
    return static_cast<DialogInputCallback*>(
        System::Delegate::Of<&MemberGroupWindow::OnInputConfirmed>(Runtime::ClassOf<DialogInputCallback>(), this));
}

void MemberGroupWindow::OnInputConfirmed(System::Object*, int32_t kind, System::String* text)
{
    OnTextEntered(kind, text);
}

// An empty text is dropped for both kinds, so confirming an empty dialog neither posts a message
// nor clears the notice.
void MemberGroupWindow::OnTextEntered(int32_t kind, System::String* text)
{
    if (System::String::IsNullOrEmpty(text))
        return;
    GuildMgr* group = Group();
    if (kind == kChatKind)
    {
        // The chat message needs a guild id, a registered sender and the player's name. If one of
        // them is missing, nothing is sent.
        const int32_t groupId = group != nullptr ? group->GetGuildInfo().id : 0;
        GuildMgr::GroupChatSender sender = GuildMgr::GetGroupChatSender();
        if (groupId != 0 && sender != nullptr && PlayerDataMgr::HasInstance())
            sender(PlayerDataMgr::get_Instance()->GetName(), text, groupId);
        return;
    }
    if (kind != kNoticeKind)
        return;
    // The permission was checked when the dialog opened, but the player's post can change while
    // they type, so it is checked again. The text is tested without the name rules.
    if (group == nullptr || !Holds(kNoticePermission) || !AcceptsSubmittedText(text, false))
        return;
    group->ChangeNotice(text);
}

// Picks the post whose permissions are shown: -1 jumps to the player's own, 0 goes one back and
// anything else one forward. Both directions wrap, so back from 0 gives kPostCount - 1 and forward
// from there gives 0.
void MemberGroupWindow::StepPost(int32_t step)
{
    GuildMgr* group = Group();
    if (group == nullptr)
        return;
    const int32_t own = group->FindMember(static_cast<uint32_t>(OwnPlayerId())).role;
    int32_t post = editedPost;
    if (step == -1)
        post = own;
    else if (step == 0)
        post = post == 0 ? kPostCount - 1 : post > kPostCount - 1 ? 0 : post - 1;
    else
        post = post >= kPostCount - 1 ? 0 : post + 1;
    // Remembered for TogglePermission, so that a click changes the post being shown and not the
    // player's own.
    editedPost = static_cast<uint8_t>(post);
    SetGroupText(postText, PostText(post));
    SetGroupText(postSummaryText,
                 FormatText(kPostSummaryText, {Runtime::Box(group->GetRankCount(post)), Runtime::Box(group->GetRankLimit(post))}));
    // Post 0 is the only one that may edit. For the others the lock shows, and TogglePermission
    // takes a visible lock as a reason to stop.
    ShowObject(lockImage, own != 0);
    for (int32_t i = 0; permissionRows != nullptr && i < permissionRows->GetLength(); ++i)
    {
        GameObject* row = permissionRows->At(i);
        // The table's changeable cells carry 2 (the manager's lock table).
        const bool editable = own == 0 && group->IsRightLocked(i, post);
        const bool on = editable || group->HasRight(i, post);
        if (auto* toggle = GroupLive(row) ? row->GetComponent<NuvraEngine::UI::Toggle>() : nullptr)
        {
            toggle->set_interactable(editable);
            toggle->set_isOn(on);
        }
        if (auto* image = GroupLive(row) ? row->GetComponent<NuvraEngine::UI::Image>() : nullptr)
            image->set_enabled(editable);
        if (auto* mark = PartComponent<NuvraEngine::UI::Image>(row, kPermissionMarkName))
            mark->set_sprite(UIAssetCache::GetAsset(System::String::NewUtf8(on ? kGrantedSprite : kNotGrantedSprite)));
    }
}

// Writes one switched row into the manager's table, after the same tests StepPost uses to make the
// row editable. Nothing goes to the server from here directly; FlushSettings sends the table.
void MemberGroupWindow::TogglePermission(int32_t row)
{
    GuildMgr* group = Group();
    if (group == nullptr || (GroupLive(lockImage) && lockImage->get_activeSelf()))
        return;
    if (permissionRows == nullptr || row < 0 || row >= permissionRows->GetLength())
        return;
    // The post is read afresh, because the lock image only reflects the moment StepPost last ran.
    // Despite its name, IsRightLocked returns true for cells that can be changed.
    const int32_t own = group->FindMember(static_cast<uint32_t>(OwnPlayerId())).role;
    if (own != 0 || !group->IsRightLocked(row, editedPost))
        return;
    GameObject* item = permissionRows->At(row);
    auto* toggle = GroupLive(item) ? item->GetComponent<NuvraEngine::UI::Toggle>() : nullptr;
    const bool on = toggle != nullptr && toggle->get_isOn();
    group->SetRight(row, editedPost - 1, on ? 1 : 0);
}

// Any flag other than 0 picks the second sprite and 0 the first. The sprite is set before the
// image is shown, so the previous one doesn't flash up.
void MemberGroupWindow::ShowNameImage(int32_t flag)
{
    if (!GroupLive(nameImage))
        return;
    if (auto* image = nameImage->GetComponent<NuvraEngine::UI::Image>())
        image->set_sprite(UIAssetCache::GetAsset(System::String::NewUtf8(kNameImageSprites[flag != 0 ? 1 : 0])));
    nameImage->SetActive(true);
}

void MemberGroupWindow::HideNameImage()
{
    if (GroupLive(nameImage) && nameImage->get_activeSelf())
        nameImage->SetActive(false);
}

// Starts at index 4 because ShowTabCaptions uses at most the first four buttons.
void MemberGroupWindow::HideExtraSubTabs()
{
    if (!GroupLive(subTabBar))
        return;
    for (int32_t i = 4; i < kSubTabCount && i < subTabBar->GetTabCount(); ++i)
        ShowObject(subTabBar->GetTabObject(i), false);
}

// Only kind 4 has a mark in this window; other kinds are ignored. The ServerFlag change passes 4.
void MemberGroupWindow::SetBadge(int32_t kind, bool shown)
{
    if (kind == 4)
        ShowObject(badge, shown);
}

// The shared end of the apply button and a click on a directory row. The id must fit the 16 bits
// of the call: without the check, 65537 would be cut to 1 and address another guild.
void MemberGroupWindow::OnDirectorySelect(int32_t groupId)
{
    if (groupId <= 0 || groupId > UINT16_MAX)
        return;
    if (GuildMgr* group = Group())
        group->ApplyOrCancel(static_cast<uint16_t>(groupId));
}

// Fits the row's click callback, which also passes an object, to OnDirectorySelect.
void MemberGroupWindow::OnDirectoryRowClick(GameObject*, int32_t groupId)
{
    OnDirectorySelect(groupId);
}

ViewClickCallback* MemberGroupWindow::SelectCallback()
{
    return static_cast<ViewClickCallback*>(
        System::Delegate::Of<&MemberGroupWindow::OnDirectoryRowClick>(Runtime::ClassOf<ViewClickCallback>(), this));
}

// Redraws the one visible line that shows this guild, without rebuilding the list or moving the
// scroll position. The row is found by comparing its id text with the entry's id.
void MemberGroupWindow::UpdateDirectoryCell(const GuildSummary& entry)
{
    if (!GroupLive(directoryList))
        return;
    const std::string id = std::to_string(entry.id);
    for (int32_t p = 0; p < directoryList->GetRowCount(); ++p)
    {
        GameObject* item = directoryList->GetRow(p);
        Text* idText = GroupLive(item) ? LineText(item, kLineIdName) : nullptr;
        const int32_t line = directoryList->LineOfRow(p);
        // Rows with no valid line are passed over too, since a spare pooled row may still carry an
        // old id text.
        if (!GroupLive(idText) || line < 0 || line >= directoryCount || OrEmpty(idText->get_text())->ToUtf8() != id)
            continue;
        // The line is filled from the manager's list again; the entry passed in serves only to
        // find the row.
        FillDirectoryLine(line, item);
        return;
    }
}

void MemberGroupWindow::OnBulkRequests()
{
    if (GuildMgr* group = Group())
        group->ClearApplications();
}

// Identifies a list by its pointer, which lets one line class serve the window's different lists.
// An unknown list gives -1, for which FillLine does nothing.
int32_t MemberGroupWindow::KindOfList(LoopScrollList* list) const
{
    // Must come first: a list that was not found is a null field, and a null argument would
    // otherwise match it.
    if (list == nullptr)
        return -1;
    if (list == directoryList)
        return kDirectoryList;
    if (list == flaggedList)
        return kFlaggedList;
    if (list == memberView.list)
        return kMemberList;
    if (list == requestView.list)
        return kRequestList;
    if (list == logView.list)
        return kLogList;
    if (list == entryView.list)
        return kEntryList;
    return -1;
}

// The single entry for filling a line. It makes sure of the manager and the item here, so the fill
// methods below can use both without testing again.
void MemberGroupWindow::FillLine(int32_t kind, int32_t line, GameObject* item)
{
    if (!GuildMgr::HasInstance() || !GroupLive(item))
        return;
    // After a member, request or log list has shrunk, a line can still ask for an index past the
    // end. It then keeps its old content instead of reading beyond the data.
    if (kind != kDirectoryList && (line < 0 || line >= ListCount(kind)))
        return;
    switch (kind)
    {
    case kDirectoryList: FillDirectoryLine(line, item); return;
    case kFlaggedList:
    case kMemberList: FillMemberLine(kind, line, item); return;
    case kRequestList: FillRequestLine(line, item); return;
    case kLogList: FillLogLine(line, item); return;
    default: return;
    }
}

// Rewrites a reused row completely for one guild, including the id its handlers send, so nothing
// of the guild it showed before remains.
void MemberGroupWindow::FillDirectoryLine(int32_t line, GameObject* item)
{
    const GuildSummary entry = GuildMgr::get_Instance()->GetListEntryAt(line);
    // The apply button reads this id when pressed. Clearing the placeholder flag makes a former
    // spare row answer clicks again.
    if (auto* cell = item->GetComponent<MemberGroupLine>())
    {
        cell->groupId = entry.id;
        cell->placeholder = false;
    }
    if (auto* row = item->GetComponent<DirectoryRow>())
        row->SetCallback(SelectCallback(), entry.id);
    SetGroupText(LineText(item, kLineIdName), Decimal(entry.id));
    SetPlainText(LineTextOrFirst(item, kLineNameName), entry.name);
    SetGroupText(LineText(item, kLineLevelName), LevelText(entry.level));
    SetGroupText(LineText(item, kLineCategoryName), GameUtil::GetTextPlus20350Or20702(entry.extra));
    SetGroupText(LineText(item, kLineCountName), CountPair(entry.value24, entry.value28));
    SetPlainText(LineText(item, kLineSecondName), entry.leaderName);
    // A minimum level of 0 means there is none and has a text of its own; other values are put
    // into a format text.
    System::String* minimum = entry.joinLevel == 0 ? TextUtil::GetText(kNoMinimumText)
                                                   : FormatText(kMinimumText, {Runtime::Box(static_cast<int32_t>(entry.joinLevel))});
    SetGroupText(LineText(item, kLineLevelRuleName),
                 System::String::Concat(TextUtil::GetText(kLevelRuleText), OrEmpty(minimum)));
    // The byte after the minimum level: the join rule (0 open, 1 asked, 2 by approval, above 2 closed).
    const uint8_t rule = entry.applied;
    SetGroupText(LineText(item, kLineJoinRuleName), rule <= 2 ? TextUtil::GetText(kJoinRuleTexts[rule]) : System::String::GetEmpty());
    const int32_t playerLevel = PlayerDataMgr::HasInstance() ? PlayerDataMgr::get_Instance()->GetLevel() : 0;
    // Applying needs a rule that isn't closed, a high enough level and a directory that isn't the
    // embedded one of mode 2. With rule 1, minimum 20 and a level 18 player the button is hidden;
    // at level 20 it shows. Rules above 2 show the marker instead.
    ShowObject(Part(item, kLineApplyName), rule <= 2 && playerLevel >= entry.joinLevel && mode != 2);
    ShowObject(Part(item, kLineMarkerName), rule > 2);
}

// Serves two lists: the flagged list gets the shared part, the full member list also the detail
// fields after it.
void MemberGroupWindow::FillMemberLine(int32_t kind, int32_t line, GameObject* item)
{
    GuildMgr* group = GuildMgr::get_Instance();
    const int32_t index = kind == kFlaggedList ? flaggedMembers->Get(line) : line;
    const GuildMember member = group->GetMemberAt(index);
    SetPlainText(LineTextOrFirst(item, kLineNameName), member.name);
    SetGroupText(LineText(item, kLineLevelName), LevelText(member.value18));
    SetGroupText(LineText(item, kLineJobName), JobText(member.value20));
    SetGroupText(LineText(item, kLinePostName), PostText(member.role));
    if (auto* row = item->GetComponent<MemberRow>())
        row->SetMemberId(static_cast<int32_t>(member.id));
    if (kind != kMemberList)
        return;
    if (auto* row = item->GetComponent<MemberDetailRow>())
    {
        row->SetMemberId(static_cast<int32_t>(member.id));
        row->SetFlag(member.flag40 ? 1 : 0);
    }
    SetGroupText(LineText(item, kLineValueName), Decimal(member.value32));
    SetGroupText(LineText(item, kLinePaidName), Utf8(std::string(kPaidPrefix) + std::to_string(member.value28)));
    // Online members show nothing here: the member record carries no text of its own for it yet.
    SetGroupText(LineText(item, kLineAgeName),
                 member.flag40 ? System::String::GetEmpty() : AgeText(member.time, DataMgr::get_Instance()->GetServerNow()));
}

// Shows the time passed in its largest unit, rounded down. 65 days give 65 / 30 = 2 months, 29
// days stay days, and 1 day 5 hours reads as 1 day. Under a minute, or when since lies after now,
// no test matches and the "just now" text is used.
System::String* MemberGroupWindow::AgeText(System::DateTime since, System::DateTime now)
{
    const System::TimeSpan span = now.Subtract(since);
    const int32_t days = span.GetDays();
    if (days >= 30)
        return FormatText(kMonthsAgoText, {Runtime::Box(days / 30)});
    if (days >= 1)
        return FormatText(kDaysAgoText, {Runtime::Box(days)});
    if (span.GetHours() > 0)
        return FormatText(kHoursAgoText, {Runtime::Box(span.GetHours())});
    if (span.GetMinutes() > 0)
        return FormatText(kMinutesAgoText, {Runtime::Box(span.GetMinutes())});
    return TextUtil::GetText(kJustNowText);
}

// Fills one join request. The name and the applicant's note are foreign text and set as plain
// text.
void MemberGroupWindow::FillRequestLine(int32_t line, GameObject* item)
{
    const GuildApplicant applicant = GuildMgr::get_Instance()->GetApplicant(line);
    SetGroupText(LineText(item, kLineIdName), Decimal(applicant.id));
    SetPlainText(LineTextOrFirst(item, kLineNameName), applicant.name);
    SetGroupText(LineText(item, kLineLevelName), LevelText(applicant.value1));
    SetGroupText(LineText(item, kLineJobName), JobText(applicant.value2));
    SetPlainText(LineText(item, kLineNoteName), applicant.text2);
    // The permission is asked on each fill, so a line drawn after the player's post has changed
    // gets the right state.
    if (auto* accept = PartComponent<NuvraEngine::UI::Button>(item, kLineAcceptName))
        accept->set_interactable(Holds(kRulesPermission));
    if (auto* row = item->GetComponent<RequestRow>())
    {
        row->SetMemberId(static_cast<int32_t>(applicant.id));
        row->SetControlsInteractable(Holds(kRulesPermission));
    }
}

// The date goes to the format text as year, month and day, which leaves their order on screen to
// the text table.
void MemberGroupWindow::FillLogLine(int32_t line, GameObject* item)
{
    const GuildLogLine entry = GuildMgr::get_Instance()->GetLogLineAt(line);
    SetGroupText(LineText(item, kLogDateName),
                 FormatText(kLogDateText, {Runtime::Box(entry.time.GetYear()), Runtime::Box(entry.time.GetMonth()),
                                           Runtime::Box(entry.time.GetDay())}));
    SetPlainText(LineTextOrFirst(item, kLogTextName), entry.text);
}

// Registers fields and methods under string names. Those strings are what the prefab's buttons are
// bound to, so a method may be renamed in C++ as long as its string stays the same.
void MemberGroupWindow::RegisterClass(Runtime::ClassBuilder<MemberGroupWindow>& builder)
{
    builder.Method<&MemberGroupWindow::OnDestroy>("OnDestroy");
    builder.Field("page", &MemberGroupWindow::page);
    builder.Field("mode", &MemberGroupWindow::mode);
    builder.Field("selectedKind", &MemberGroupWindow::selectedKind);
    builder.Field("searchMode", &MemberGroupWindow::searchMode);
    builder.Field("directoryCount", &MemberGroupWindow::directoryCount);
    builder.Field("needsHeader", &MemberGroupWindow::needsHeader);
    builder.Field("firstShow", &MemberGroupWindow::firstShow);
    builder.Field("tab", &MemberGroupWindow::tab);
    builder.Field("refreshPending", &MemberGroupWindow::refreshPending);
    builder.Field("flaggedCount", &MemberGroupWindow::flaggedCount);
    builder.Field("editedPost", &MemberGroupWindow::editedPost);
    builder.Field("defaultNotice", &MemberGroupWindow::defaultNotice);
    builder.Field("directoryCells", &MemberGroupWindow::directoryCells);
    builder.Field("flaggedCells", &MemberGroupWindow::flaggedCells);
    builder.Field("flaggedMembers", &MemberGroupWindow::flaggedMembers);
    builder.Field("startRoot", &MemberGroupWindow::startRoot);
    builder.Field("startPictures", &MemberGroupWindow::startPictures);
    builder.Field("captionTexts", &MemberGroupWindow::captionTexts);
    builder.Field("createRoot", &MemberGroupWindow::createRoot);
    builder.Field("nameInput", &MemberGroupWindow::nameInput);
    builder.Field("nameImage", &MemberGroupWindow::nameImage);
    builder.Field("kindText", &MemberGroupWindow::kindText);
    builder.Field("argumentText", &MemberGroupWindow::argumentText);
    builder.Field("directoryRoot", &MemberGroupWindow::directoryRoot);
    builder.Field("directoryList", &MemberGroupWindow::directoryList);
    builder.Field("emptyText", &MemberGroupWindow::emptyText);
    builder.Field("kindButtonText", &MemberGroupWindow::kindButtonText);
    builder.Field("searchCaption", &MemberGroupWindow::searchCaption);
    builder.Field("searchInput", &MemberGroupWindow::searchInput);
    builder.Field("searchHint", &MemberGroupWindow::searchHint);
    builder.Field("groupRoot", &MemberGroupWindow::groupRoot);
    builder.Field("tabArea", &MemberGroupWindow::tabArea);
    builder.Field("tabBar", &MemberGroupWindow::tabBar);
    builder.Field("highlight", &MemberGroupWindow::highlight);
    builder.Field("subTabBar", &MemberGroupWindow::subTabBar);
    builder.Field("badge", &MemberGroupWindow::badge);
    builder.Field("tabOneRoot", &MemberGroupWindow::tabOneRoot);
    builder.Field("optionalPanels", &MemberGroupWindow::optionalPanels);
    builder.Field("groupNameText", &MemberGroupWindow::groupNameText);
    builder.Field("groupLevelText", &MemberGroupWindow::groupLevelText);
    builder.Field("groupCountText", &MemberGroupWindow::groupCountText);
    builder.Field("groupSecondCountText", &MemberGroupWindow::groupSecondCountText);
    builder.Field("groupKindText", &MemberGroupWindow::groupKindText);
    builder.Field("groupValueText", &MemberGroupWindow::groupValueText);
    builder.Field("groupNoticeText", &MemberGroupWindow::groupNoticeText);
    builder.Field("flaggedCountText", &MemberGroupWindow::flaggedCountText);
    builder.Field("flaggedList", &MemberGroupWindow::flaggedList);
    builder.Field("settingsRoot", &MemberGroupWindow::settingsRoot);
    builder.Field("settingsNameText", &MemberGroupWindow::settingsNameText);
    builder.Field("joinRuleText", &MemberGroupWindow::joinRuleText);
    builder.Field("levelRuleText", &MemberGroupWindow::levelRuleText);
    builder.Field("settingsNoticeText", &MemberGroupWindow::settingsNoticeText);
    builder.Field("permissionRows", &MemberGroupWindow::permissionRows);
    builder.Field("lockImage", &MemberGroupWindow::lockImage);
    builder.Field("postText", &MemberGroupWindow::postText);
    builder.Field("postSummaryText", &MemberGroupWindow::postSummaryText);
    builder.Field("listsRoot", &MemberGroupWindow::listsRoot);
    builder.Field("memberView", &MemberGroupWindow::memberView);
    builder.Field("requestView", &MemberGroupWindow::requestView);
    builder.Field("logView", &MemberGroupWindow::logView);
    builder.Field("requestEmptyText", &MemberGroupWindow::requestEmptyText);
    builder.Field("bulkBar", &MemberGroupWindow::bulkBar);
    builder.Field("entryView", &MemberGroupWindow::entryView);
    builder.Method<&MemberGroupWindow::Update>("Update");
    // The buttons of the prefab call these by name, with their integer argument.
    builder.Method<&MemberGroupWindow::ChooseKind>("ChooseKind");
    builder.Method<&MemberGroupWindow::OnCreateButton>("OnCreateButton");
    builder.Method<&MemberGroupWindow::OnDirectoryButton>("OnDirectoryButton");
    builder.Method<&MemberGroupWindow::SelectTab>("SelectTab");
    builder.Method<&MemberGroupWindow::OnInfoButton>("OnInfoButton");
    builder.Method<&MemberGroupWindow::OnSettingsButton>("OnSettingsButton");
    builder.Method<&MemberGroupWindow::OnConditionButton>("OnConditionButton");
    builder.Method<&MemberGroupWindow::StepPost>("StepPost");
    builder.Method<&MemberGroupWindow::TogglePermission>("TogglePermission");
    builder.Method<&MemberGroupWindow::OnBulkRequests>("OnBulkRequests");
    builder.Method<&MemberGroupWindow::ShowNameImage>("ShowNameImage");
    builder.Method<&MemberGroupWindow::HideNameImage>("HideNameImage");
    builder.Method<&MemberGroupWindow::HideExtraSubTabs>("HideExtraSubTabs");
}

// The line knows neither its window nor its kind: it finds both lists and window among its parents
// and lets the window pick the data. A line placed outside either of them stays unfilled.
void MemberGroupLine::Fill(int32_t index)
{
    auto* window = GetComponentInParent<MemberGroupWindow>();
    auto* list = GetComponentInParent<LoopScrollList>();
    if (window == nullptr || list == nullptr)
        return;
    window->FillLine(window->KindOfList(list), index, get_gameObject());
}

// A placeholder's id is invented from its row position and must not be sent as a guild id.
void MemberGroupLine::OnApply()
{
    if (placeholder)
        return;
    if (auto* window = GetComponentInParent<MemberGroupWindow>())
        window->OnDirectorySelect(groupId);
}

void MemberGroupLine::RegisterClass(Runtime::ClassBuilder<MemberGroupLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("groupId", &MemberGroupLine::groupId);
    builder.Field("placeholder", &MemberGroupLine::placeholder);
    builder.Method<&MemberGroupLine::OnApply>("OnApply");
}

void RegisterMemberGroupWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a registration that leads back here returns at once. Later
    // calls do nothing.
    s_Registered = true;
    RegisterGuildClasses();
    RegisterMemberGroupRowClasses();
    RegisterTabGroupClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The ListView value type is registered ahead of the window class, which has fields of that
    // type.
    Runtime::RegisterValueType<MemberGroupWindow::ListView>(game, "", "MemberGroupWindow/ListView");
    Runtime::RegisterClass<MemberGroupLine, NuvraEngine::MonoBehaviour>(game, "", "MemberGroupLine");
    Runtime::RegisterClass<MemberGroupWindow, WindowBase>(game, "", "MemberGroupWindow");
}
