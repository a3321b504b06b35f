/*
 * Spaces the active items of a row symmetrically about its origin by writing one component of each
 * item's local position. Arrange works in two passes: it first collects the transforms of the
 * active items, because the centring needs their number, then places each by its rank among them.
 * The setters only store values, so a change shows at the next Arrange.
 */
#include "game/ui/CenteredRow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"

#include <vector>

void CenteredRow::Arrange()
{
    if (items == nullptr || items->GetLength() == 0)
        return;
    auto* firstRect = Runtime::Ref<NuvraEngine::GameObject>(items->At(0))->GetComponent<NuvraEngine::RectTransform>();
    cellSize = Runtime::Ref<NuvraEngine::RectTransform>(firstRect)->get_sizeDelta();
    std::vector<NuvraEngine::Transform*> active;
    for (int32_t i = 0; i < items->GetLength(); ++i)
    {
        // A skipped entry takes no place, so the row closes up instead of leaving a gap.
        NuvraEngine::GameObject* item = items->At(i);
        if (NuvraEngine::Object::op_Implicit(item) && item->get_activeSelf())
            active.push_back(item->get_transform());
    }
    if (active.empty() || (axis != RowAxis::Horizontal && axis != RowAxis::Vertical))
        return;
    const float count = float(active.size());
    const float step = (axis == RowAxis::Horizontal ? cellSize.x : cellSize.y) + spacing;
    for (size_t j = 0; j < active.size(); ++j)
    {
        // Three items get the offsets -1, 0 and 1, four get -1.5, -0.5, 0.5 and 1.5. With a cell
        // of 100 and a spacing of 20, three items sit at -120, 0 and 120.
        const float offset = float(j) - (count - 1.0f) / 2.0f;
        NuvraEngine::Vector3 local = active[j]->get_localPosition();
        if (axis == RowAxis::Horizontal)
            local.x = step * offset;
        else
            local.y = step * offset;
        active[j]->set_localPosition(local);
    }
}

void CenteredRow::RegisterClass(Runtime::ClassBuilder<CenteredRow>& builder)
{
    GameUI::StoreField(builder, "cellSize", &CenteredRow::cellSize);
    GameUI::StoreField(builder, "spacing", &CenteredRow::spacing);
    GameUI::StoreField(builder, "axis", &CenteredRow::axis);
    GameUI::StoreField(builder, "items", &CenteredRow::items);
}
