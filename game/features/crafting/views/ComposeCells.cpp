/*
 * Fills the reusable cells of the compose window: lines of recipe slots from the crafting
 * manager's shown list, and the steps of the window's path. Each fill also gives its buttons a
 * fresh click object holding an index or a step, and a click hands that number back to the loaded
 * window. The cells keep no entry or path of their own, so they show changes only when they are
 * filled again.
 */
#include "game/features/crafting/views/ComposeCells.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/crafting/views/ComposeWindow.h"
#include "game/features/crafting/CraftMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// The null test comes first, so the engine's own conversion is asked only about a pointer that is
// set.
template <class T>
bool IsCellPart(T* object)
{
    return object != nullptr && NuvraEngine::Object::op_Implicit(object);
}

void ShowCellPart(NuvraEngine::GameObject* object, bool shown)
{
    if (IsCellPart(object))
        object->SetActive(shown);
}

// A slot's or a path step's click: the window it reaches and the value it was made with.
class ComposeCellClick final : public System::Object
{
public:
    // The index in the shown list for SelectEntry, the step in the path for TakeStep.
    int32_t value = 0;

    void SelectEntry()
    {
        // The window is looked up at the click instead of being kept, so a click without a loaded
        // window does nothing.
        if (ComposeWindow* window = ComposeWindow::GetLoaded())
        {
            // The selection must change before the rows are redrawn, because a row's Fill reads
            // the selected index to decide which slot is highlighted.
            window->SelectEntry(value);
            window->RefreshListRows();
        }
    }
    void TakeStep()
    {
        if (ComposeWindow* window = ComposeWindow::GetLoaded())
            window->OnPathItem(value);
    }

    static void RegisterClass(Runtime::ClassBuilder<ComposeCellClick>& builder) { builder.Field("value", &ComposeCellClick::value); }
};

template <void (ComposeCellClick::*Handler)()>
void ReplaceCellClick(NuvraEngine::UI::Button* button, int32_t value)
{
    if (!IsCellPart(button))
        return;
    auto* click = Runtime::New<ComposeCellClick>();
    click->value = value;
    // Cells are filled again and again, so the old listener has to go first. Without this, a slot
    // refilled from index 3 to index 11 would select both on one click.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

// Only null and the upper end are tested; the callers here count i up from 0.
template <class T>
T* CellAt(System::ArrayOf<T*>* array, int32_t i)
{
    return array != nullptr && i < array->GetLength() ? array->At(i) : nullptr;
}
} // namespace

ComposeRecipeRow::ComposeRecipeRow()
    : views(System::ArrayOf<ItemCellView*>::New(kSlots)), flagMarks(System::ArrayOf<NuvraEngine::GameObject*>::New(kSlots)),
      composableMarks(System::ArrayOf<NuvraEngine::GameObject*>::New(kSlots)),
      buttons(System::ArrayOf<NuvraEngine::UI::Button*>::New(kSlots))
{
}

void ComposeRecipeRow::Fill(int32_t line)
{
    ComposeWindow* window = ComposeWindow::GetLoaded();
    // Without a loaded window this is -1, which equals no list index, so no slot is highlighted.
    const int32_t selected = window != nullptr ? window->GetSelectedIndex() : -1;
    DataMgr* data = DataMgr::get_Instance();
    for (int32_t i = 0; i < kSlots; ++i)
    {
        const int32_t index = line * kSlots + i;
        ItemCellView* view = CellAt(views, i);
        CraftEntry* entry = nullptr;
        if (!CraftMgr::get_Instance()->TryGetShown(index, entry) || entry == nullptr)
        {
            if (view != nullptr)
                ItemCellUtil::Hide(view);
        }
        else
        {
            if (view != nullptr && entry->product != nullptr)
                ItemCellUtil::FillFromEntry(view, entry->product, index == selected);
            ItemRow item{};
            // Flag numbers count from 1 while bits count from 0, so flag number 3 would test bit
            // 2, the value 4.
            if (data->GetItemTable() != nullptr && data->TryGetItem(entry->recipe.productItemId, item))
                ShowCellPart(CellAt(flagMarks, i), (item.flags & (1u << (kFlagNumber - 1))) != 0);
            // Asked again at every fill, since the answer depends on what the player holds at that
            // moment.
            ShowCellPart(CellAt(composableMarks, i), CraftMgr::CanMake(entry->id));
        }
        // Done for empty slots too, so a slot that has lost its entry doesn't keep the index of
        // the earlier one.
        ReplaceCellClick<&ComposeCellClick::SelectEntry>(CellAt(buttons, i), index);
    }
}

void ComposeRecipeRow::RegisterClass(Runtime::ClassBuilder<ComposeRecipeRow>& builder)
{
    builder.Field("views", &ComposeRecipeRow::views);
    builder.Field("flagMarks", &ComposeRecipeRow::flagMarks);
    builder.Field("composableMarks", &ComposeRecipeRow::composableMarks);
    builder.Field("buttons", &ComposeRecipeRow::buttons);
    builder.Implements<IListItem>();
}

void ComposePathItem::Fill(int32_t step)
{
    ComposeWindow* window = ComposeWindow::GetLoaded();
    const ComposePath* path = window != nullptr ? &window->GetPath() : nullptr;
    // Steps beyond the current depth stay hidden even when the path holds them: with 4 items and
    // depth 1, only steps 0 and 1 are shown.
    const bool shown = path != nullptr && step >= 0 && step < path->GetItemCount() && step <= path->GetDepth();
    // Set in both directions, because a reused cell may have been hidden by its previous fill.
    get_gameObject()->SetActive(shown);
    if (!shown)
        return;
    // The first step has nothing before it, so it gets no arrow.
    ShowCellPart(arrow, step != 0);
    // The last argument is true only for the step at the current depth, the last one shown.
    if (view != nullptr)
        ItemCellUtil::FillById(view, path->GetItem(step), 0, step == path->GetDepth());
    ReplaceCellClick<&ComposeCellClick::TakeStep>(button, step);
}

void ComposePathItem::RegisterClass(Runtime::ClassBuilder<ComposePathItem>& builder)
{
    builder.Field("arrow", &ComposePathItem::arrow);
    builder.Field("view", &ComposePathItem::view);
    builder.Field("button", &ComposePathItem::button);
    builder.Implements<IListItem>();
}

void RegisterComposeCellClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a repeated or nested call returns at once and no class is
    // registered twice.
    s_Registered = true;
    RegisterItemCellClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ComposeCellClick, System::Object>(game, "", "ComposeCellClick", Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<ComposeRecipeRow, NuvraEngine::MonoBehaviour>(game, "", "ComposeRecipeRow");
    Runtime::RegisterClass<ComposePathItem, NuvraEngine::MonoBehaviour>(game, "", "ComposePathItem");
}
