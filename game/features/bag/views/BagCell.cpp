/*
 * Builds cells from the scene objects of a grid line and routes their clicks. Fill receives a line
 * number, takes the open bag window's current page as a grid source and hands it the line's cells,
 * which the page draws and gives a click kind through SetClick. A press comes back through
 * OnClick, which reads the cell's click kind and index at that moment and calls the bag manager or
 * the window. The same cells serve other entries as the list scrolls, so a page must set index and
 * click again on each fill.
 */
#include "game/features/bag/views/BagCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/bag/views/IBagPage.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Transform;

namespace
{
// Null in gives null out, as in ComponentOf, so the two can be chained without a check between
// them.
Transform* Child(Transform* parent, const char* name)
{
    return parent == nullptr ? nullptr : parent->Find(System::String::NewUtf8(name));
}

template <class T>
T* ComponentOf(Transform* transform)
{
    return transform == nullptr ? nullptr : transform->GetComponent<T>();
}

// The root must not be null; GetCells makes sure of that. The parts are found by child name, so
// renaming a child in the layout loses that part, while the button is taken from the root itself.
BagCell* GatherCell(Transform* root)
{
    auto* cell = Runtime::New<BagCell>();
    auto* view = Runtime::New<ItemCellView>();
    view->root = root->get_gameObject();
    view->icon = ComponentOf<NuvraEngine::UI::Image>(Child(root, "Icon"));
    view->gradeFrame = ComponentOf<NuvraEngine::UI::Image>(Child(root, "Frame"));
    view->amount = ComponentOf<NuvraEngine::UI::Text>(Child(root, "Count"));
    if (Transform* selected = Child(root, "Selected"))
        view->selectionMarker = selected->get_gameObject();
    cell->view = view;
    cell->button = root->GetComponent<NuvraEngine::UI::Button>();
    return cell;
}
} // namespace

void BagCell::SetClick(Click value)
{
    // Stored before the early return, so that a cell already listening still changes what its
    // click does.
    click = value;
    if (button == nullptr || listening)
        return;
    // Bound once: every fill changes only what the click does (OnClick reads it).
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&BagCell::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    listening = true;
}

// Select and Pick need the open window, and the click is dropped when there is none. Expand goes
// straight to the bag manager and does not need it.
void BagCell::OnClick()
{
    if (click == Click::Expand)
        BagMgr::get_Instance()->BeginExpand();
    else if (click == Click::Select || click == Click::Pick)
        if (BagWindow* window = BagWindow::Find())
            click == Click::Select ? window->OnCellClick(index) : window->OnCellPick(index);
}

void BagCell::RegisterClass(Runtime::ClassBuilder<BagCell>& builder)
{
    builder.Field("view", &BagCell::view, Runtime::kFieldPublic);
    builder.Field("button", &BagCell::button, Runtime::kFieldPublic);
    builder.Field("index", &BagCell::index, Runtime::kFieldPublic);
    builder.Method<&BagCell::OnClick>("OnClick");
}

System::ArrayOf<BagCell*>* BagGridLine::GetCells()
{
    // The first call's result is kept, even an empty array, so the children are searched once per
    // line.
    if (cells != nullptr)
        return cells;
    Transform* transform = get_transform();
    // Counts only the children that exist, so the array has no gaps: with Cell1, Cell2 and Cell4
    // present its length is 3 and Cell4 sits at position 2.
    int32_t found = 0;
    BagCell* gathered[kCellsPerLine] = {};
    for (int32_t i = 0; i < kCellsPerLine; ++i)
        if (Transform* root = Child(transform, ("Cell" + std::to_string(i + 1)).c_str()))
            gathered[found++] = GatherCell(root);
    cells = System::ArrayOf<BagCell*>::New(found);
    for (int32_t i = 0; i < found; ++i)
        cells->At(i) = gathered[i];
    return cells;
}

void BagGridLine::Fill(int32_t index)
{
    BagWindow* window = BagWindow::Find();
    if (window == nullptr)
        return;
    IBagPage* page = window->GetCurrentPage();
    if (page != lastPage)
    {
        // Pages live as long as their window: the cast is made once per page.
        lastPage = page;
        lastSource = dynamic_cast<IBagGridSource*>(page);
    }
    // A page that is no grid source, or no page at all, gives a null source here, and the line
    // keeps what it showed before.
    if (lastSource != nullptr)
        lastSource->FillLine(index, GetCells());
}

void BagGridLine::RegisterClass(Runtime::ClassBuilder<BagGridLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("cells", &BagGridLine::cells);
}

void RegisterBagCellClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations below, so that a call coming back here from one of them would
    // return at once.
    s_Registered = true;
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BagCell, System::Object>(game, "", "BagCell");
    Runtime::RegisterClass<BagGridLine, NuvraEngine::MonoBehaviour>(game, "", "BagGridLine");
}
