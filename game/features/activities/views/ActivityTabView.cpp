/*
 * Fills a pooled tab row with the title and tint of one tab of window 88 and opens that tab on a
 * click. Fill stores the tab's kind in the row, and OnClick later reads it from there. Because of
 * this, one listener serves the row for all the tabs it shows in turn.
 */
#include "game/features/activities/views/ActivityTabView.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/PageLayoutRecord.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/activities/Window88Mgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// Colour table entries of the current tab's plate and of the others'.
constexpr int32_t kCurrentTint = 0;
constexpr int32_t kOtherTint = 45;

// The entry's name; a page without a named entry shows the title of its page layout row.
System::String* TabTitle(Window88Entry* entry, int32_t kind)
{
    // An entry's own name wins; a null entry, a null name and an empty name all fall through to
    // the layout title.
    if (entry != nullptr && entry->name != nullptr && entry->name->GetLength() > 0)
        return entry->name;
    // Pages are looked up by an 8-bit number, so the range is checked before the cast: without it
    // kind 257 would become 1 and show another page's title. Kinds outside 1 to 255 use a default
    // record instead.
    const PageLayoutRecord page = kind > 0 && kind <= 255 ? DataMgr::get_Instance()->GetPageLayout(static_cast<uint8_t>(kind))
                                                         : PageLayoutRecord{};
    return page.id != 0 && page.titleTextId != 0 ? TextUtil::GetText(page.titleTextId) : System::String::GetEmpty();
}
} // namespace

void ActivityTabView::Fill(int32_t line)
{
    // The lookup needs all three parts to be null. Once a button is found the condition stays
    // false, so the listener below is added a single time; adding it at every fill would open the
    // tab several times per click.
    if (button == nullptr && plate == nullptr && label == nullptr)
    {
        button = GetComponent<NuvraEngine::UI::Button>();
        plate = GetComponent<NuvraEngine::UI::Image>();
        NuvraEngine::Transform* child = get_transform()->Find(System::String::NewUtf8("Label"));
        label = NuvraEngine::Object::op_Implicit(child) ? child->GetComponent<NuvraEngine::UI::Text>() : nullptr;
        if (NuvraEngine::Object::op_Implicit(button))
            button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&ActivityTabView::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    // Stored before the title and tint are worked out, as both depend on it, and kept for OnClick.
    kind = mgr->GetTabKind(line);
    if (NuvraEngine::Object::op_Implicit(label))
        label->set_text(TabTitle(mgr->GetEntry(kind), kind));
    // Kind 0 never gets the current tint, even when the current tab is also 0. With tab 18
    // current, the row of kind 18 takes colour entry 0 and the others take entry 45.
    if (NuvraEngine::Object::op_Implicit(plate))
        plate->set_color(ColorTable::Entry(kind != 0 && kind == mgr->GetCurrentTab() ? kCurrentTint : kOtherTint));
}

// Acts on the kind of the latest fill; a row whose kind is 0 ignores the click.
void ActivityTabView::OnClick()
{
    if (kind != 0)
        Window88Mgr::get_Instance()->ShowWindowTab(kind);
}

NuvraEngine::GameObject* ActivityTabView::GetGameObject()
{
    return get_gameObject();
}

void ActivityTabView::RegisterClass(Runtime::ClassBuilder<ActivityTabView>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("button", &ActivityTabView::button);
    builder.Field("plate", &ActivityTabView::plate);
    builder.Field("label", &ActivityTabView::label);
    builder.Field("kind", &ActivityTabView::kind);
    builder.Method<&ActivityTabView::OnClick>("OnClick");
}
