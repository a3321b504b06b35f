/*
 * Runs the leaderboards window as a listener of LeaderboardMgr. Showing the window subscribes it
 * and asks the manager to open or rebuild its menu; the manager's changes then come back through
 * OnGameEvent, which passes them to the small Set, Show and Refresh methods that touch the
 * widgets. The window keeps no board data of its own: line counts and texts arrive with the
 * change, and menu rows ask the manager for their items. InitWidgets has to run before these
 * methods have anything to show.
 */
#include "game/features/boards/views/LeaderboardWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/boards/views/RankingRow.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::GameObject;
using NuvraEngine::Object;

System::String* LeaderboardWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi106Leaderboard");
}

void LeaderboardWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    const auto name = [](const char* text) { return System::String::NewUtf8(text); };
    // Lists the prefab refers to stay (a layout's list sits on its scroll view's content).
    if (!Object::op_Implicit(menuList))
        menuList = FindChildComponent<LoopScrollList>(self, name(kMenuListName));
    if (!Object::op_Implicit(entryList))
        entryList = FindChildComponent<LoopScrollList>(self, name(kEntryListName));
    marker = FindNamedChild(self, name(kMarkerName));
    descriptionObject = FindNamedChild(self, name(kDescriptionName));
    // Looked up on the found child itself, so the text and the object that is shown or hidden
    // belong together.
    description = descriptionObject != nullptr ? descriptionObject->GetComponent<NuvraEngine::UI::Text>() : nullptr;
    detailPanel = FindNamedChild(self, name(kDetailName));
    emptyRoot = FindNamedChild(self, name(kEmptyName));
    ownRow = FindChildComponent<RankingRow>(self, name(kOwnRowName));
    // Hidden until an Entries change with at least one line brings it back through RefreshDetail.
    if (Object::op_Implicit(detailPanel))
        detailPanel->SetActive(false);
    // Both lists are initialised here, ahead of the first line count a change may set.
    for (LoopScrollList* list : {menuList, entryList})
        if (Object::op_Implicit(list))
            list->EnsureInit();
}

void LeaderboardWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    LeaderboardMgr* boards = LeaderboardMgr::get_Instance();
    // Subscribed before Open, so that a change raised while Open is still running reaches the
    // window.
    boards->Changes().AddListener(this);
    boards->Open(args);
}

void LeaderboardWindow::OnVisible(bool visible)
{
    if (!visible)
    {
        // Hiding and destroying may come after the manager is gone, so its existence is checked
        // before it is asked for.
        if (LeaderboardMgr::HasInstance())
            LeaderboardMgr::get_Instance()->Changes().RemoveListener(this);
        return;
    }
    LeaderboardMgr* boards = LeaderboardMgr::get_Instance();
    boards->Changes().AddListener(this);
    boards->RebuildMenuFromAllRows();
}

void LeaderboardWindow::OnDestroy()
{
    if (LeaderboardMgr::HasInstance())
        LeaderboardMgr::get_Instance()->Changes().RemoveListener(this);
}

void LeaderboardWindow::OnGameEvent(LeaderboardChange change)
{
    using Kind = LeaderboardChange::Kind;
    switch (change.kind)
    {
    // Unlike MenuLines, a newly built menu also starts the automatic selection; the line count is
    // set first because that routine works on the menu list.
    case Kind::MenuBuilt:
        SetMenuLineCount(change.lines);
        CoroutineMgr::StartRoutine(LeaderboardMgr::get_Instance()->NewAutoSelectRoutine(menuList));
        break;
    case Kind::MenuLines: SetMenuLineCount(change.lines); break;
    case Kind::BoardSelected:
        // A row sets its selection mark only while it is filled, so the menu lines are refreshed
        // for the mark to move to the new board.
        RefreshMenuLines();
        ShowMarker(change.marker);
        ShowDescription(change.description);
        break;
    case Kind::Entries:
        // With keepPosition the player stays where they had scrolled; without it the list returns
        // to the top. A count of 0 goes through the same steps and ends with the detail hidden and
        // the empty object shown.
        if (change.keepPosition)
            SetEntryLineCount(change.lines);
        else
            ResetEntryList(change.lines);
        RefreshDetail(change.lines > 0);
        ShowOwnEntry();
        break;
    case Kind::OwnEntry: ShowOwnEntry(); break;
    }
}

void LeaderboardWindow::OnClose()
{
    UIMgr::get_Instance()->GoBack();
    LeaderboardMgr::get_Instance()->Reset();
}

void LeaderboardWindow::OpenRewards()
{
    LeaderboardMgr* boards = LeaderboardMgr::get_Instance();
    // The row is held by reference and used only within this call. Both conditions must hold: a
    // board with a RewardId but no marker flag opens nothing, and neither does a flagged board
    // whose RewardId is 0.
    const BoardRow& row = boards->GetCurrentRow();
    if (!row.HasFlag(BoardRow::kFlagMarker) || row.RewardId == 0)
        return;
    RewardListMgr::get_Instance()->Show(row.RewardId, boards->GetOwnEntry().Position, true);
}

void LeaderboardWindow::OnBackToMain()
{
    UIMgr::get_Instance()->BackToMain();
}

void LeaderboardWindow::SetMenuLineCount(int32_t lines)
{
    if (Object::op_Implicit(menuList))
        menuList->SetLineCount(lines);
}

void LeaderboardWindow::RefreshMenuLines()
{
    if (Object::op_Implicit(menuList))
        menuList->RefreshItems();
}

void LeaderboardWindow::ResetEntryList(int32_t lines)
{
    // A false answer from SetLineCount ends the reset before the scroll and the refill.
    if (!Object::op_Implicit(entryList) || !entryList->SetLineCount(lines))
        return;
    // A scrolling list is only placed by the scroll: its lines are filled here.
    entryList->ScrollToLine(0, false);
    entryList->RefreshItems();
}

// Refills the lines as ResetEntryList does, but leaves out the scroll, so the position is kept.
void LeaderboardWindow::SetEntryLineCount(int32_t lines)
{
    if (Object::op_Implicit(entryList) && entryList->SetLineCount(lines))
        entryList->RefreshItems();
}

void LeaderboardWindow::ShowOwnEntry()
{
    // The row is also handed the empty-state object, the same one RefreshDetail switches; on an
    // Entries change it gets it after that switch.
    if (Object::op_Implicit(ownRow))
        ownRow->ShowOwn(emptyRoot);
}

void LeaderboardWindow::ShowMarker(bool shown)
{
    if (Object::op_Implicit(marker))
        marker->SetActive(shown);
}

void LeaderboardWindow::ShowDescription(System::String* text)
{
    // Null and an empty string differ: null hides the object and leaves the old text in it, while
    // an empty string is set and the object stays shown.
    if (text != nullptr && Object::op_Implicit(description))
        description->set_text(text);
    if (Object::op_Implicit(descriptionObject))
        descriptionObject->SetActive(text != nullptr);
}

void LeaderboardWindow::RefreshDetail(bool hasEntries)
{
    if (Object::op_Implicit(detailPanel))
        detailPanel->SetActive(hasEntries);
    if (Object::op_Implicit(emptyRoot))
        emptyRoot->SetActive(!hasEntries);
}

void LeaderboardWindow::RegisterClass(Runtime::ClassBuilder<LeaderboardWindow>& builder)
{
    // The two lists are public fields because a prefab may set them, in which case InitWidgets
    // skips its search; the other parts are looked up by name each time it runs.
    builder.Field("menuList", &LeaderboardWindow::menuList, Runtime::kFieldPublic);
    builder.Field("entryList", &LeaderboardWindow::entryList, Runtime::kFieldPublic);
    builder.Field("marker", &LeaderboardWindow::marker);
    builder.Field("description", &LeaderboardWindow::description);
    builder.Field("descriptionObject", &LeaderboardWindow::descriptionObject);
    builder.Field("detailPanel", &LeaderboardWindow::detailPanel);
    builder.Field("emptyRoot", &LeaderboardWindow::emptyRoot);
    builder.Field("ownRow", &LeaderboardWindow::ownRow);
    builder.Method<&LeaderboardWindow::OnClose>("OnClose");
    builder.Method<&LeaderboardWindow::OnBackToMain>("OnBackToMain");
    builder.Method<&LeaderboardWindow::OpenRewards>("OpenRewards");
    builder.Method<&LeaderboardWindow::OnDestroy>("OnDestroy");
}

// Joins the shared row to this window's data: the base class does the filling and clicking, and
// only the source of the item changes.
BoardMenuItem LeaderboardMenuRow::GetMenuItem(int32_t line) const
{
    return LeaderboardMgr::get_Instance()->GetMenuItem(line);
}

void LeaderboardMenuRow::RegisterClass(Runtime::ClassBuilder<LeaderboardMenuRow>& builder)
{
    builder.Implements<IListItem>();
}

void RegisterLeaderboardWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterLoopScrollListClasses();
    RegisterRankingRowClasses(game);
    // The base row class is registered before LeaderboardMenuRow, which names it as its parent.
    RegisterBoardMenuRowClass();
    Runtime::RegisterClass<LeaderboardMenuRow, BoardMenuRow>(game, "", "LeaderboardMenuRow");
    Runtime::RegisterClass<LeaderboardWindow, WindowBase>(game, "", "LeaderboardWindow");
}
