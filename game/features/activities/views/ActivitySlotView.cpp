/*
 * Wraps one item slot's object in a small view that holds its parts. Gather creates the view and
 * looks up the named children once; afterwards callers work on the public fields.
 */
#include "game/features/activities/views/ActivitySlotView.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
// Finds a named child and returns its component, or null when the child is absent. The slot object
// is dereferenced without a check, so it must not be null.
template <class T>
T* PartOf(NuvraEngine::GameObject* slotObject, const char* name)
{
    NuvraEngine::Transform* part = slotObject->get_transform()->Find(System::String::NewUtf8(name));
    return NuvraEngine::Object::op_Implicit(part) ? part->GetComponent<T>() : nullptr;
}
} // namespace

// Makes a new view at each call, so callers should keep the result, as the reward row does in its
// slots array.
ActivitySlotView* ActivitySlotView::Gather(NuvraEngine::GameObject* slotObject)
{
    auto* view = Runtime::New<ActivitySlotView>();
    view->root = slotObject;
    view->icon = PartOf<NuvraEngine::UI::Image>(slotObject, "Icon");
    view->frame = PartOf<NuvraEngine::UI::Image>(slotObject, "Frame");
    view->count = PartOf<NuvraEngine::UI::Text>(slotObject, "Count");
    view->mark = PartOf<NuvraEngine::UI::Image>(slotObject, "Mark");
    view->badge = PartOf<NuvraEngine::UI::Image>(slotObject, "Badge");
    // Taken from the slot object itself, so the whole slot is the click target and no child name
    // is involved.
    view->click = slotObject->GetComponent<NuvraEngine::UI::Button>();
    return view;
}

void ActivitySlotView::RegisterClass(Runtime::ClassBuilder<ActivitySlotView>& builder)
{
    builder.Field("root", &ActivitySlotView::root);
    builder.Field("icon", &ActivitySlotView::icon);
    builder.Field("frame", &ActivitySlotView::frame);
    builder.Field("count", &ActivitySlotView::count);
    builder.Field("mark", &ActivitySlotView::mark);
    builder.Field("badge", &ActivitySlotView::badge);
    builder.Field("click", &ActivitySlotView::click);
}
