/*
 * Connects the scrolling list and the two detail texts of a window to CatalogMgr, which holds all
 * the data. The window installs itself in the manager at OnInit; from then on the manager and its
 * open routine call back into it to redraw, to insert lines and to find the view of a line. Rows
 * fetch their own content by line number, so the manager's lines have to be right before any
 * refresh. Calls that reach the list or a text here first test that the part is alive.
 */
#include "game/features/catalogue/views/TopicBookWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// Asks the engine's own conversion instead of comparing the pointer with null. The const_cast is
// there because that conversion takes a non-const pointer.
bool LiveTopicPart(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

CatalogMgr* Topics()
{
    return CatalogMgr::get_Instance();
}
} // namespace

BoardMenuItem TopicBookRow::GetMenuItem(int32_t line) const
{
    return Topics()->GetItem(line);
}

void TopicBookRow::RegisterClass(Runtime::ClassBuilder<TopicBookRow>& builder)
{
    builder.Implements<IListItem>();
}

System::String* TopicBookWindow::GetWindowName()
{
    return System::String::NewUtf8(kPrefabName);
}

void TopicBookWindow::OnInit()
{
    if (LiveTopicPart(list))
        list->EnsureInit();
    // Installed after the list is set up, so the manager does not call into a list that is not
    // ready.
    CatalogMgr::SetWindow57(this);
}

void TopicBookWindow::OnDestroy()
{
    // Compared first so that a window destroyed late does not remove another one that has
    // installed itself since.
    if (CatalogMgr::GetWindow57() == this)
        CatalogMgr::SetWindow57(nullptr);
}

// Back to the closed list with nothing selected. ListGroups also refreshes the installed window's
// list, so the manager calls RefreshList from inside this call.
void TopicBookWindow::Rebuild()
{
    CatalogMgr* topics = Topics();
    topics->ClearSelection();
    topics->ListGroups();
}

void TopicBookWindow::OnVisible(bool visible)
{
    if (!visible)
    {
        Topics()->ClearSelection();
        return;
    }
    Rebuild();
    RefreshDetail();
    RefreshList();
}

void TopicBookWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // Exactly two arguments, group row and entry id, ask for an entry; null or another length
    // gives the plain list. The length test also keeps OpenWithArgs from raising its index error.
    if (args != nullptr && args->GetLength() == 2)
    {
        // The old selection goes first, so the detail below is drawn empty and stays so until the
        // routine selects the asked entry.
        Topics()->ClearSelection();
        Topics()->OpenWithArgs(args);
    }
    else
        Rebuild();
    RefreshDetail();
    RefreshList();
}

void TopicBookWindow::OnClose()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

bool TopicBookWindow::IsBusy()
{
    return BoardMenuList::IsBusy(list);
}

void TopicBookWindow::SetLineCount(int32_t count)
{
    BoardMenuList::SetLineCount(list, count);
}

void TopicBookWindow::ScrollToLine(int32_t line)
{
    BoardMenuList::ScrollToLine(list, line);
}

void TopicBookWindow::InsertAfter(System::Object* lineView, int32_t count)
{
    BoardMenuList::InsertAfter(list, lineView, count);
}

void TopicBookWindow::RemoveAfter(System::Object* lineView, int32_t count)
{
    BoardMenuList::RemoveAfter(list, lineView, count);
}

void TopicBookWindow::RefreshItems()
{
    BoardMenuList::RefreshItems(list);
}

void TopicBookWindow::RefreshList()
{
    if (!LiveTopicPart(list))
        return;
    // The count is set before the refill, so rows are not filled for lines the manager no longer
    // has. RefreshItems above keeps the count and suits changes of state alone.
    list->SetLineCount(Topics()->GetItemCount());
    list->RefreshItems();
}

void TopicBookWindow::RefreshDetail()
{
    CatalogMgr* topics = Topics();
    // Entry 0 is a valid selection and -1 means none, hence the test against 0 inclusive.
    const bool selected = topics->GetSelectedIndex() >= 0;
    if (LiveTopicPart(title))
        title->set_text(selected ? topics->GetTitle() : System::String::GetEmpty());
    if (LiveTopicPart(body))
        body->set_text(selected ? topics->GetBody() : System::String::GetEmpty());
}

// Counts the list's row objects, not its lines. A list that is gone gives 0, on which the open
// routine ends before its first click.
int32_t TopicBookWindow::GetViewCount()
{
    return LiveTopicPart(list) ? list->GetRowCount() : 0;
}

System::Object* TopicBookWindow::GetView(int32_t index)
{
    NuvraEngine::GameObject* row = LiveTopicPart(list) ? list->GetRow(index) : nullptr;
    // The view handed out is the row's TopicBookRow component, null when the row is gone.
    return LiveTopicPart(row) ? row->GetComponent<TopicBookRow>() : nullptr;
}

bool TopicBookWindow::IsViewActive(int32_t index)
{
    NuvraEngine::GameObject* row = LiveTopicPart(list) ? list->GetRow(index) : nullptr;
    return LiveTopicPart(row) && row->get_activeSelf();
}

// Maps a row object to the line it shows at present. Line numbers start at 0, so the -1 of a
// missing list matches no line.
int32_t TopicBookWindow::GetViewDataIndex(int32_t index)
{
    return LiveTopicPart(list) ? list->LineOfRow(index) : -1;
}

void TopicBookWindow::RegisterClass(Runtime::ClassBuilder<TopicBookWindow>& builder)
{
    builder.Field("list", &TopicBookWindow::list, Runtime::kFieldPublic);
    builder.Field("title", &TopicBookWindow::title, Runtime::kFieldPublic);
    builder.Field("body", &TopicBookWindow::body, Runtime::kFieldPublic);
    builder.Method<&TopicBookWindow::OnClose>("OnClose");
    builder.Method<&TopicBookWindow::OnDestroy>("OnDestroy");
}

void RegisterTopicBookWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterCatalogClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The base row class is registered before TopicBookRow, which names it as its base.
    RegisterBoardMenuRowClass();
    Runtime::RegisterClass<TopicBookRow, BoardMenuRow>(game, "", "TopicBookRow");
    Runtime::RegisterClass<TopicBookWindow, WindowBase>(game, "", "TopicBookWindow");
}
