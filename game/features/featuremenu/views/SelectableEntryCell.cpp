/*
 * Shows one catalogue entry per list line and passes a click back to the catalogue. Fill finds the
 * widgets on its first run, stores the line number, then sets content, listener and colours.
 * Select uses the stored number, so a cell can be refilled for another line at any time.
 */
#include "game/features/featuremenu/views/SelectableEntryCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// Lets each widget be optional: callers skip a missing one instead of raising an error.
template <class T>
bool EntryCellLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// The trip through Color32 rounds each channel to a step of 1/255, so the result can differ
// slightly from the table's colour.
NuvraEngine::Color EntryCellColour(int32_t entry)
{
    return NuvraEngine::Color32::FromColor(ColorTable::Entry(entry)).ToColor();
}
} // namespace

void SelectableEntryCell::FindWidgets()
{
    // Set even if some widgets turn out to be missing, so the search is not repeated on every
    // fill.
    found = true;
    NuvraEngine::GameObject* self = get_gameObject();
    if (!EntryCellLive(icon))
        icon = FindChildComponent<NuvraEngine::UI::Image>(self, System::String::NewUtf8(kIconName));
    if (!EntryCellLive(nameText))
        nameText = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kNameName));
    if (!EntryCellLive(badge))
        badge = FindChildComponent<NuvraEngine::UI::Graphic>(self, System::String::NewUtf8(kBadgeName));
    // A button on the line itself wins; the child is searched only when there is none.
    if (!EntryCellLive(button))
        button = self->GetComponent<NuvraEngine::UI::Button>();
    if (!EntryCellLive(button))
        button = FindChildComponent<NuvraEngine::UI::Button>(self, System::String::NewUtf8(kButtonName));
}

void SelectableEntryCell::Fill(int32_t line)
{
    if (!found)
        FindWidgets();
    EntryCatalogMgr* catalog = EntryCatalogMgr::get_Instance();
    FeatureMenuEntry* entry = catalog->GetEntry(line);
    index = line;
    // Works in both directions: a cell hidden for a line past the end is switched on again when it
    // is reused for a valid one.
    get_gameObject()->SetActive(entry != nullptr);
    if (entry == nullptr)
        return;
    // The icon named from the row's two numbers; without such an asset the image loses its sprite
    // (it draws as a plain rectangle of its colour) rather than keep another line's icon.
    if (EntryCellLive(icon))
        icon->set_sprite(UIMgr::GetCachedAssetByIds(entry->GetRow().iconGroup, entry->GetRow().iconId));
    if (EntryCellLive(nameText))
        nameText->set_text(TextUtil::GetText(entry->GetRow().nameText));
    if (EntryCellLive(badge))
        badge->get_gameObject()->SetActive(entry->HasBadge());
    if (EntryCellLive(button))
    {
        // Cells are refilled many times, so old listeners are dropped to keep one click to one
        // Select.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&SelectableEntryCell::Select>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
    FeatureMenuEntry* current = catalog->GetSelectedEntry();
    const bool selected = current != nullptr && current->GetPosition() == line;
    const NuvraEngine::Color name = EntryCellColour(selected ? kSelectedNameColour : kPlainColour);
    const NuvraEngine::Color mark = EntryCellColour(selected ? kSelectedMarkColour : kPlainColour);
    if (EntryCellLive(nameText))
        nameText->set_color(name);
    if (EntryCellLive(icon))
        icon->set_color(mark);
    if (EntryCellLive(badge))
        badge->set_color(mark);
}

// Only tells the catalogue; this cell's colours change when Fill runs again.
void SelectableEntryCell::Select()
{
    EntryCatalogMgr::get_Instance()->SelectEntry(index);
}

void SelectableEntryCell::RegisterClass(Runtime::ClassBuilder<SelectableEntryCell>& builder)
{
    // Declares the list interface to the runtime, through which Fill is offered to a list.
    builder.Implements<IListItem>();
    builder.Field("icon", &SelectableEntryCell::icon, Runtime::kFieldPublic);
    builder.Field("nameText", &SelectableEntryCell::nameText, Runtime::kFieldPublic);
    builder.Field("badge", &SelectableEntryCell::badge, Runtime::kFieldPublic);
    builder.Field("button", &SelectableEntryCell::button, Runtime::kFieldPublic);
    builder.Field("index", &SelectableEntryCell::index);
    builder.Field("found", &SelectableEntryCell::found);
    builder.Method<&SelectableEntryCell::Select>("Select");
}
