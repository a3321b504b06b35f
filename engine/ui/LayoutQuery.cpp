#include "engine/ui/LayoutQuery.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TempListPool.h"

#include <algorithm>
#include <limits>

namespace NuvraEngine::UI
{
float LayoutQuery::MinWidth(ILayoutInput* e) { return e->get_minWidth(); }
float LayoutQuery::PreferredWidth(ILayoutInput* e) { return e->get_preferredWidth(); }
float LayoutQuery::FlexibleWidth(ILayoutInput* e) { return e->get_flexibleWidth(); }
float LayoutQuery::MinHeight(ILayoutInput* e) { return e->get_minHeight(); }
float LayoutQuery::PreferredHeight(ILayoutInput* e) { return e->get_preferredHeight(); }
float LayoutQuery::FlexibleHeight(ILayoutInput* e) { return e->get_flexibleHeight(); }

float LayoutQuery::GetMinWidth(RectTransform* rect)
{
    return GetProperty(rect, &MinWidth, 0.0f);
}

float LayoutQuery::GetPreferredWidth(RectTransform* rect)
{
    return std::max(GetProperty(rect, &MinWidth, 0.0f), GetProperty(rect, &PreferredWidth, 0.0f));
}

float LayoutQuery::GetFlexibleWidth(RectTransform* rect)
{
    return GetProperty(rect, &FlexibleWidth, 0.0f);
}

float LayoutQuery::GetMinHeight(RectTransform* rect)
{
    return GetProperty(rect, &MinHeight, 0.0f);
}

float LayoutQuery::GetPreferredHeight(RectTransform* rect)
{
    return std::max(GetProperty(rect, &MinHeight, 0.0f), GetProperty(rect, &PreferredHeight, 0.0f));
}

float LayoutQuery::GetFlexibleHeight(RectTransform* rect)
{
    return GetProperty(rect, &FlexibleHeight, 0.0f);
}

float LayoutQuery::GetMinSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutQuery::GetPreferredSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutQuery::GetFlexibleSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutQuery::GetProperty(RectTransform* rect, Selector selector, float defaultValue)
{
    Component* source = nullptr;
    return GetProperty(rect, selector, defaultValue, source);
}

float LayoutQuery::GetProperty(RectTransform* rect, Selector selector, float defaultValue, Component*& source)
{
    source = nullptr;
    if (!Object::op_Implicit(rect))
        return 0.0f;
    PooledList<Component*> components;
    rect->GetComponents<Component>(components.get());
    float best = defaultValue;
    int32_t bestPriority = std::numeric_limits<int32_t>::min();
    for (int32_t i = 0; i < components->GetCount(); ++i)
    {
        Component* component = components->Get(i);
        auto* input = dynamic_cast<ILayoutInput*>(component);
        if (input == nullptr)
            continue;
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (behaviour != nullptr && !behaviour->get_isActiveAndEnabled())
            continue;
        const int32_t priority = input->get_priority();
        if (priority < bestPriority)
            continue;
        const float value = selector(input);
        if (value < 0.0f)
            continue;
        if (priority > bestPriority)
        {
            best = value;
            bestPriority = priority;
            source = component;
        }
        else if (value > best)
        {
            best = value;
            source = component;
        }
    }
    return best;
}
} // namespace NuvraEngine::UI
