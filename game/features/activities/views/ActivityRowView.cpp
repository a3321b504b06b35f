/*
 * Collects the widgets of a pooled reward row by child name and then passes each fill on to
 * FillLine. The list enters through Fill, which calls Gather as long as rowObject is null; Gather
 * sets rowObject, so the search happens once per row. What Gather finds stays in the row's fields
 * for later fills.
 */
#include "game/features/activities/views/ActivityRowView.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/activities/views/ActivitySlotView.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Turns a child that fails the engine's own object test into a plain null, so callers can use
// ordinary pointer checks.
NuvraEngine::Transform* RowChild(NuvraEngine::Transform* parent, const std::string& name)
{
    NuvraEngine::Transform* child = parent->Find(System::String::NewUtf8(name.c_str()));
    return NuvraEngine::Object::op_Implicit(child) ? child : nullptr;
}

// Gives null both for a missing child and for a child without the component asked for. Only
// children of the given parent are named here, so nested parts need their own parent passed in.
template <class T>
T* RowPartOf(NuvraEngine::Transform* parent, const std::string& name)
{
    NuvraEngine::Transform* child = RowChild(parent, name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}
} // namespace

// Setting rowObject here is what stops Fill from gathering again. A row whose rowObject is already
// set never gets here through Fill, so its other parts must be set along with it.
void ActivityRowView::Gather()
{
    NuvraEngine::Transform* row = get_transform();
    rowObject = get_gameObject();
    // Both arrays share one index: entry i holds the view and the label of the same slot.
    slots = System::ArrayOf<ActivitySlotView*>::New(kSlotCount);
    slotLabels = System::ArrayOf<NuvraEngine::UI::Text*>::New(kSlotCount);
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (NuvraEngine::Transform* slot = RowChild(row, "Slot" + std::to_string(i + 1)))
        {
            // Child names count from 1 and the arrays from 0, so entry 0 comes from "Slot1" and
            // entry 3 from "Slot4". A missing slot child skips both assignments without moving the
            // later slots down.
            slots->At(i) = ActivitySlotView::Gather(slot->get_gameObject());
            slotLabels->At(i) = RowPartOf<NuvraEngine::UI::Text>(slot, "Label");
        }
    collectButton = RowPartOf<NuvraEngine::UI::Button>(row, "Collect");
    // The marker lies below "Collect", so that child is looked up again as a parent; the button
    // lookup above yields only its component.
    if (NuvraEngine::Transform* collect = RowChild(row, "Collect"))
        collectMarker = RowPartOf<NuvraEngine::Transform>(collect, "CollectMark");
    stateText = RowPartOf<NuvraEngine::UI::Text>(row, "State");
    reachedBehaviour = RowPartOf<NuvraEngine::Behaviour>(row, "Reached");
    textA = RowPartOf<NuvraEngine::UI::Text>(row, "TextA");
    textB = RowPartOf<NuvraEngine::UI::Text>(row, "TextB");
    textC = RowPartOf<NuvraEngine::UI::Text>(row, "TextC");
    if (NuvraEngine::Transform* collected = RowChild(row, "Collected"))
        collectedMarker = collected->get_gameObject();
    if (NuvraEngine::Transform* mode3 = RowChild(row, "Mode3"))
        mode3Object = mode3->get_gameObject();
}

void ActivityRowView::Fill(int32_t line)
{
    // A pooled copy of the prefab's row gathers its own parts at its first fill.
    if (rowObject == nullptr)
        Gather();
    FillLine(line);
}

NuvraEngine::GameObject* ActivityRowView::GetGameObject()
{
    return get_gameObject();
}

void ActivityRowView::RegisterClass(Runtime::ClassBuilder<ActivityRowView>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("slots", &ActivityRowView::slots);
    builder.Field("slotLabels", &ActivityRowView::slotLabels);
    builder.Field("rowObject", &ActivityRowView::rowObject);
    builder.Field("collectButton", &ActivityRowView::collectButton);
    builder.Field("collectMarker", &ActivityRowView::collectMarker);
    builder.Field("stateText", &ActivityRowView::stateText);
    builder.Field("reachedBehaviour", &ActivityRowView::reachedBehaviour);
    builder.Field("textA", &ActivityRowView::textA);
    builder.Field("textB", &ActivityRowView::textB);
    builder.Field("textC", &ActivityRowView::textC);
    builder.Field("collectedMarker", &ActivityRowView::collectedMarker);
    builder.Field("mode3Object", &ActivityRowView::mode3Object);
}
