/*
 * Draws one line of the entry list from EntryUpgradeMgr and turns a click on it into a selection
 * in the window. The first Fill looks up the widgets; each Fill then stores its index and redraws
 * the line from the record at that index. OnClick reads nothing but the stored index, so a click
 * acts on what was filled last. Each widget is tested before use, so a missing one costs only its
 * own part of the line.
 */
#include "game/features/entryupgrade/views/RefineListItem.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/entryupgrade/views/ItemRefineWindow.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
template <class T>
bool LineLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// Switches the component's whole game object, not the component alone.
template <class T>
void LineShow(T* component, bool shown)
{
    if (LineLive(component))
        component->get_gameObject()->SetActive(shown);
}
} // namespace

void RefineListItem::Bind()
{
    // Set before the lookups, so a line with missing widgets is not searched again on each Fill.
    bound = true;
    NuvraEngine::GameObject* self = get_gameObject();
    const auto named = [self](const char* name) { return System::String::NewUtf8(name); };
    frame = FindChildComponent<NuvraEngine::UI::Image>(self, named(kFrameName));
    icon = FindChildComponent<NuvraEngine::UI::Image>(self, named(kIconName));
    mark = FindNamedChild(self, named(kMarkName));
    step = FindChildComponent<NuvraEngine::UI::Text>(self, named(kStepName));
    badge = FindChildComponent<NuvraEngine::UI::Image>(self, named(kBadgeName));
    button = FindChildComponent<NuvraEngine::UI::Button>(self, named(kButtonName));
    // The button is looked up last, so this return skips nothing but the click wiring.
    if (!LineLive(button))
        return;
    // Cleared first, so that listeners added earlier do not run along with OnClick.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&RefineListItem::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

void RefineListItem::Fill(int32_t index)
{
    if (!bound)
        Bind();
    shownIndex = index;
    EntryUpgradeMgr* upgrade = EntryUpgradeMgr::get_Instance();
    TableEntryRecord* record = nullptr;
    // A negative index never reaches the manager, and record is read below only after TryGetAt has
    // succeeded.
    if (index < 0 || !upgrade->TryGetAt(index, record))
    {
        // Past the entries: the empty frame.
        if (LineLive(frame))
            frame->set_sprite(GameUtil::GetSpriteByGrade(0));
        LineShow(icon, false);
        if (LineLive(mark))
            mark->SetActive(false);
        if (LineLive(step))
            step->set_text(TextUtil::GetEmptyText());
        LineShow(badge, false);
        return;
    }
    if (LineLive(frame))
        frame->set_sprite(GameUtil::GetSpriteByGrade(record->get_Quality()));
    if (LineLive(icon))
    {
        icon->get_gameObject()->SetActive(true);
        icon->set_sprite(GameUtil::GetItemIconSprite(record->get_Id()));
    }
    // Compared by slot id, not by list position, so the mark follows the entry if its place in the
    // list changes.
    if (LineLive(mark))
        mark->SetActive(record->get_SlotId() == upgrade->GetSelectedSlot());
    const uint8_t level = record->get_EnhanceLevel();
    // Level 0 writes the empty text, or the label of an earlier fill would stay.
    if (LineLive(step))
        step->set_text(level != 0 ? BagMgr::FormatCountText(record->get_Kind(), level) : TextUtil::GetEmptyText());
    const uint8_t stage = record->get_Stage();
    LineShow(badge, stage != 0);
    if (stage != 0 && LineLive(badge))
        badge->set_sprite(GameUtil::GetNumberedSprite(stage));
}

void RefineListItem::OnClick()
{
    if (ItemRefineWindow* window = ItemRefineWindow::Find())
        window->SelectEntry(shownIndex);
}

void RefineListItem::RegisterClass(Runtime::ClassBuilder<RefineListItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("shownIndex", &RefineListItem::shownIndex);
    builder.Method<&RefineListItem::OnClick>("OnClick");
}
