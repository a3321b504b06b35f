/*
 * Connects a recycling list's fill event to the item components on its lines. Rebuild subscribes
 * FillLine and sizes the content from the current line count; after that, each raised event ends
 * in FillLine, which reads the count afresh. Changing the count alone therefore affects later
 * fills, while the content keeps its old length until Rebuild runs again.
 */
#include "game/ui/LoopScrollSource.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/IListItem.h"
#include "game/ui/LoopScrollList.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"

#include <algorithm>

using NuvraEngine::GameObject;

namespace
{
using FillAction = NuvraEngine::Events::EngineAction2<int32_t, GameObject*>;

// Uses the engine's own conversion to bool, which is false for a destroyed object as well as for
// null.
bool LiveObject(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}
} // namespace

GameObject* LoopScrollSource::GetGameObject()
{
    return get_gameObject();
}

void LoopScrollSource::Rebuild()
{
    auto* list = GetComponent<LoopScrollList>();
    if (list != nullptr)
    {
        // Through the member pointer the call goes to the virtual slot: a derived source's own.
        list->GetOnFillLine()->RemoveAllListeners();
        // The listeners were cleared first, so repeated rebuilds don't fill a line twice.
        list->GetOnFillLine()->AddListener(
            static_cast<FillAction*>(System::Delegate::Of<&LoopScrollSource::FillLine>(Runtime::ClassOf<FillAction>(), this)));
    }
    if (auto* scroll = GetComponentInParent<NuvraEngine::UI::ScrollRect>())
        scroll->set_movement(static_cast<NuvraEngine::UI::ContentMovement>(outOfRangeMovementType));
    if (list == nullptr)
        return;
    auto* rect = GetComponent<NuvraEngine::RectTransform>();
    if (rect == nullptr)
        return;
    NuvraEngine::Vector2 size = rect->get_sizeDelta();
    // An unknown cell size is -1 and counts as 0 here, giving an empty length; 96 lines of 50 give
    // 4800.
    const float length = std::max(list->GetCellSize(), 0.0f) * static_cast<float>(lineCount);
    (list->GetDirection() == 1 ? size.x : size.y) = length;
    rect->set_sizeDelta(size);
}

void LoopScrollSource::FillLine(int32_t line, GameObject* item)
{
    if (!LiveObject(item))
        return;
    auto* scroll = GetComponentInParent<NuvraEngine::UI::ScrollRect>();
    if (line < 0 || line >= lineCount)
    {
        // The movement type belongs to the whole scroll rect, so the last line filled decides it.
        if (scroll != nullptr)
            scroll->set_movement(static_cast<NuvraEngine::UI::ContentMovement>(outOfRangeMovementType));
        item->SetActive(false);
        return;
    }
    if (scroll != nullptr)
        scroll->set_movement(NuvraEngine::UI::ContentMovement::Unrestricted);
    // Activation comes before the search, because the child search skips inactive objects and this
    // line may have been hidden earlier.
    item->SetActive(true);
    // The line's own components come first in the search of its subtree: a line holding its
    // item spares the walk of its children.
    System::ArrayOf<IListItem*>* found = item->GetComponents<IListItem>();
    if (found->GetLength() == 0)
        found = item->GetComponentsInChildren<IListItem>();
    // A line without an item component stays visible but unfilled.
    if (found->GetLength() > 0)
        found->At(0)->Fill(line);
}

void LoopScrollSource::RegisterClass(Runtime::ClassBuilder<LoopScrollSource>& builder)
{
    builder.Implements<ILoopScrollSource>();
    builder.Field("lineCount", &LoopScrollSource::lineCount).Attribute(Runtime::New<NuvraEngine::SerializeField>());
    builder.Field("outOfRangeMovementType", &LoopScrollSource::outOfRangeMovementType)
        .Attribute(Runtime::New<NuvraEngine::SerializeField>());
}
