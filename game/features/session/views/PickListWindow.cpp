/*
 * Shows a scrolling pick list of servers (mode 0) or lines (mode 1), several entries to a line.
 * The mode, the rows and the selection live in ChoiceListMgr, which the window and its lines
 * share: the window sets the mode, then the title, then the item count. Each PickListLine turns
 * its line index and a slot into a row number, both to fill its entries and to answer a click.
 */
#include "game/features/session/views/PickListWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/features/session/ChoiceListMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
// Turns an object that is missing or already destroyed into a plain null, so that callers can test
// the pointer alone.
GameObject* PickPart(GameObject* window, const char* name)
{
    GameObject* found = UIUtil::FindChildByName(window, System::String::NewUtf8(name));
    return Object::op_Implicit(found) ? found : nullptr;
}

void ShowMark(NuvraEngine::Component* mark, bool shown)
{
    if (mark != nullptr && Object::op_Implicit(mark))
        mark->get_gameObject()->SetActive(shown);
}
} // namespace

System::String* PickListWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi116PickList");
}

// A part that is not found leaves its field untouched; the other methods therefore test each
// widget before using it.
void PickListWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    if (GameObject* part = PickPart(self, kTitleName))
        title = part->GetComponent<NuvraEngine::UI::Text>();
    if (GameObject* part = PickPart(self, kServerMarkName))
        serverMark = part->get_transform();
    if (GameObject* part = PickPart(self, kLineMarkName))
        lineMark = part->get_transform();
    if (GameObject* part = PickPart(self, kListName))
        list = part->GetComponent<LoopScrollList>();
}

void PickListWindow::OnInit()
{
    if (list != nullptr && Object::op_Implicit(list) && list->get_isActiveAndEnabled())
        list->EnsureInit();
}

// Becoming visible puts the shared mode back to 0, whatever its last use left there; hiding
// changes nothing.
void PickListWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    ChoiceListMgr::get_Instance()->SetMode(0);
    ShowTitle();
    RefreshList();
}

void PickListWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // A null array counts as no arguments. Only exactly one argument, the mode, keeps the window
    // open; with none the mode stays as it was.
    const int32_t count = args != nullptr ? args->GetLength() : 0;
    if (count != 1)
        HideSelf();
    if (count == 0)
        return;
    ChoiceListMgr::get_Instance()->SetMode(args->At(0));
    ShowTitle();
    RefreshList();
}

void PickListWindow::ShowTitle()
{
    const int32_t mode = ChoiceListMgr::get_Instance()->get_Mode();
    // A mode other than 0 and 1 gives an empty title and, below, hides both marks.
    if (title != nullptr && Object::op_Implicit(title))
        title->set_text(mode == 0   ? TextUtil::GetText(kServerTitleText)
                        : mode == 1 ? TextUtil::GetText(kLineTitleText)
                                    : System::String::GetEmpty());
    ShowMark(serverMark, mode == 0);
    ShowMark(lineMark, mode == 1);
}

void PickListWindow::RefreshList()
{
    if (list == nullptr || !Object::op_Implicit(list))
        return;
    // The count depends on the mode, so the mode must be set before this runs. The explicit
    // refresh at the end refills the visible lines even when the new mode has as many rows as the
    // old one.
    list->SetItemCount(kItemsPerLine, ChoiceListMgr::get_Instance()->GetCount());
    list->ScrollToItem(kItemsPerLine, 0);
    list->RefreshItems();
}

void PickListWindow::HideSelf()
{
    // Asking for the instance only when there is one keeps a late call from creating the manager
    // or relying on it.
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void PickListWindow::OnCloseButton()
{
    HideSelf();
    ChoiceListMgr* mgr = ChoiceListMgr::get_Instance();
    // Only closing the server list refreshes the login window; the second close button just hides
    // this one.
    if (mgr->get_Mode() == 0)
        mgr->RefreshLoginWindow();
}

void PickListWindow::OnSecondCloseButton()
{
    HideSelf();
}

void PickListWindow::RegisterClass(Runtime::ClassBuilder<PickListWindow>& builder)
{
    builder.Field("title", &PickListWindow::title);
    builder.Field("serverMark", &PickListWindow::serverMark);
    builder.Field("lineMark", &PickListWindow::lineMark);
    builder.Field("list", &PickListWindow::list);
    builder.Method<&PickListWindow::OnCloseButton>("OnCloseButton");
    builder.Method<&PickListWindow::OnSecondCloseButton>("OnSecondCloseButton");
}

void PickListEntryView::RegisterClass(Runtime::ClassBuilder<PickListEntryView>& builder)
{
    builder.Field("root", &PickListEntryView::root, Runtime::kFieldPublic);
    builder.Field("name", &PickListEntryView::name, Runtime::kFieldPublic);
    builder.Field("probeMarker", &PickListEntryView::probeMarker, Runtime::kFieldPublic);
    builder.Field("probeLabel", &PickListEntryView::probeLabel, Runtime::kFieldPublic);
    builder.Field("stateMarker", &PickListEntryView::stateMarker, Runtime::kFieldPublic);
    builder.Field("stateLabel", &PickListEntryView::stateLabel, Runtime::kFieldPublic);
}

void PickListLine::Fill(int32_t index)
{
    line = index;
    const ChoiceListMgr* choices = ChoiceListMgr::get_Instance();
    const int32_t n = entries != nullptr ? entries->GetLength() : 0;
    const int32_t count = choices->GetCount();
    for (int32_t i = 0; i < n; ++i)
    {
        const PickListEntryView& view = entries->At(i);
        // Computed in 64 bits so that a large line index cannot overflow; a negative line gives
        // negative rows, which stay hidden.
        const int64_t at = static_cast<int64_t>(line) * n + i;
        const bool shown = at >= 0 && at < count;
        if (view.root != nullptr && Object::op_Implicit(view.root))
            view.root->SetActive(shown);
        // Hidden entries are skipped here, so ChoiceListMgr is not asked for a row past its count.
        if (!shown)
            continue;
        const int32_t row = static_cast<int32_t>(at);
        if (view.name != nullptr && Object::op_Implicit(view.name))
            view.name->set_text(choices->GetName(row));
        choices->FillProbeLabel(row, view.probeMarker, view.probeLabel);
        choices->FillStateLabel(row, view.stateMarker, view.stateLabel);
    }
}

void PickListLine::OnClick(int32_t slot)
{
    const int32_t n = entries != nullptr ? entries->GetLength() : 0;
    const int64_t at = static_cast<int64_t>(line) * n + slot;
    ChoiceListMgr* choices = ChoiceListMgr::get_Instance();
    // The count is checked again at the click, since the list may have become shorter since the
    // line was filled. The slot test also covers a line without entries, where n is 0.
    if (slot < 0 || slot >= n || at < 0 || at >= choices->GetCount())
        return;
    choices->Select(choices->GetId(static_cast<int32_t>(at)));
}

void PickListLine::RegisterClass(Runtime::ClassBuilder<PickListLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("entries", &PickListLine::entries, Runtime::kFieldPublic);
    builder.Field("line", &PickListLine::line);
    builder.Method<&PickListLine::OnClick>("OnClick");
}

void RegisterPickListWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a repeated call returns at once. The entry's value type is
    // registered ahead of PickListLine, whose entries field uses it.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PickListWindow, WindowBase>(game, "", "PickListWindow");
    Runtime::RegisterValueType<PickListEntryView>(game, "", "PickListEntryView");
    Runtime::RegisterClass<PickListLine, NuvraEngine::MonoBehaviour>(game, "", "PickListLine");
}
