/*
 * Acts as the view of the leaderboard: it looks up its widgets by name once, then offers small
 * operations that change them. Showing the window passes the arguments straight to LeaderboardMgr,
 * which decides what to open. A widget that was not found stays null, and the operations skip it.
 */
#include "game/windows/boards/LeaderboardWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIUtil.h"
#include "game/windows/boards/LeaderboardMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
GameObject* FindBoardPart(GameObject* window, const char* name)
{
    GameObject* part = UIUtil::FindChildByName(window, System::String::NewUtf8(name));
    // Turns an object that fails the engine's own validity test into a plain null, so callers need
    // only compare pointers.
    return Object::op_Implicit(part) ? part : nullptr;
}

template <class T>
T* BoardPartComponent(GameObject* part)
{
    if (part == nullptr)
        return nullptr;
    T* component = part->GetComponent<T>();
    return Object::op_Implicit(component) ? component : nullptr;
}
} // namespace

System::String* LeaderboardWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi106Leaderboard");
}

void LeaderboardWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    menuList = BoardPartComponent<LoopScrollList>(FindBoardPart(self, kMenuListName));
    entryList = BoardPartComponent<LoopScrollList>(FindBoardPart(self, kEntryListName));
    marker = FindBoardPart(self, kMarkerName);
    descriptionObject = FindBoardPart(self, kDescriptionName);
    description = BoardPartComponent<NuvraEngine::UI::Text>(descriptionObject);
    // Both lists are initialised here, before a line count can be set on them.
    for (LoopScrollList* list : {menuList, entryList})
        if (list != nullptr)
            list->EnsureInit();
}

void LeaderboardWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    LeaderboardMgr::get_Instance()->Open(args);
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
    // The list jumps to its first line only if the new line count was accepted; otherwise the
    // scroll position stays.
    if (!Object::op_Implicit(entryList) || !entryList->SetLineCount(lines))
        return;
    entryList->ScrollToLine(0);
}

void LeaderboardWindow::ShowMarker(bool shown)
{
    if (Object::op_Implicit(marker))
        marker->SetActive(shown);
}

void LeaderboardWindow::ShowDescription(System::String* text)
{
    // Null means no description: the object is hidden below and the text component keeps its old
    // string. For real text, the string is set before the object is shown.
    if (text != nullptr && Object::op_Implicit(description))
        description->set_text(text);
    if (Object::op_Implicit(descriptionObject))
        descriptionObject->SetActive(text != nullptr);
}

void LeaderboardWindow::RegisterClass(Runtime::ClassBuilder<LeaderboardWindow>& builder)
{
    builder.Field("menuList", &LeaderboardWindow::menuList);
    builder.Field("entryList", &LeaderboardWindow::entryList);
    builder.Field("marker", &LeaderboardWindow::marker);
    builder.Field("description", &LeaderboardWindow::description);
    builder.Field("descriptionObject", &LeaderboardWindow::descriptionObject);
}
