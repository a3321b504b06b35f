/*
 * Works out how large a rect wants to be by scanning the components on its game object and folding
 * the active layout inputs into one value per property. The single-property getters hand a
 * selector function to GetProperty, which runs the scan; GetSizes does the same for the three
 * properties of one axis in a single scan. Both filter with ActiveInput and decide with Merge, so
 * their answers agree. A layout group reports the totals of its last compute, so a query made
 * before that compute still sees the old ones.
 */
#include "engine/ui/LayoutQuery.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/LayoutComponentCache.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/internal/InterfaceCast.h"
#include "platform/runtime/System/Collections/Generic/List.h"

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
    // The two properties are merged separately and compared afterwards, so they may come from
    // different components. A merged min of 50 with a merged preferred of 30 gives 50.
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

namespace
{
// One component's value of one property merged into the best so far: a higher priority overrides,
// an equal one keeps the larger value, an unset (negative) value is skipped. True when it was
// taken.
bool Merge(ILayoutInput* input, int32_t priority, LayoutQuery::Selector selector, float& best, int32_t& bestPriority)
{
    // Tested before the selector runs, so an input of lower priority is not even asked for its
    // value.
    if (priority < bestPriority)
        return false;
    const float value = selector(input);
    // Returns before bestPriority changes, so an unset value cannot block lower priorities: -1 at
    // priority 5 followed by 40 at priority 0 gives 40.
    if (value < 0.0f)
        return false;
    if (priority > bestPriority)
    {
        best = value;
        bestPriority = priority;
        return true;
    }
    // An equal value is not taken either, so on a tie the reported source stays the component met
    // first.
    if (value <= best)
        return false;
    best = value;
    return true;
}

// The layout input of a live, active component, else null.
ILayoutInput* ActiveInput(Component* component)
{
    if (!Object::op_Implicit(component))
        return nullptr;
    auto* input = internal::InterfaceOf<ILayoutInput>(component);
    if (input == nullptr)
        return nullptr;
    auto* behaviour = internal::InterfaceOf<Behaviour>(component);
    // A component that is not a Behaviour has no enabled state to test and counts as active.
    return behaviour != nullptr && !behaviour->get_isActiveAndEnabled() ? nullptr : input;
}
} // namespace

float LayoutQuery::GetProperty(RectTransform* rect, Selector selector, float defaultValue, Component*& source)
{
    source = nullptr;
    if (!Object::op_Implicit(rect))
        return 0.0f;
    const LayoutComponentCache::Lookup components(rect);
    float best = defaultValue;
    // Starting at the lowest priority lets the first set value of any higher priority replace the
    // default, even a larger one: default 10 and a value of 4 at priority 0 give 4.
    int32_t bestPriority = std::numeric_limits<int32_t>::min();
    for (int32_t i = 0; i < components->GetCount(); ++i)
    {
        Component* component = components->Get(i);
        if (ILayoutInput* input = ActiveInput(component))
            if (Merge(input, input->get_priority(), selector, best, bestPriority))
                source = component;
    }
    return best;
}

void LayoutQuery::GetSizes(RectTransform* rect, int32_t axis, float& min, float& preferred, float& flexible)
{
    min = preferred = flexible = 0.0f;
    if (!Object::op_Implicit(rect))
        return;
    const Selector selectors[3] = {axis == 0 ? &MinWidth : &MinHeight, axis == 0 ? &PreferredWidth : &PreferredHeight,
                                   axis == 0 ? &FlexibleWidth : &FlexibleHeight};
    float best[3] = {0.0f, 0.0f, 0.0f};
    // Each property keeps its own best priority. With min 30 and preferred unset at priority 1,
    // and min 50 and preferred 80 at priority 0, the result is min 30 and preferred 80.
    int32_t bestPriority[3] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::min()};
    const LayoutComponentCache::Lookup components(rect);
    for (int32_t i = 0; i < components->GetCount(); ++i)
    {
        ILayoutInput* input = ActiveInput(components->Get(i));
        if (input == nullptr)
            continue;
        const int32_t priority = input->get_priority();
        for (int k = 0; k < 3; ++k)
            Merge(input, priority, selectors[k], best[k], bestPriority[k]);
    }
    min = best[0];
    // The same floor as in GetPreferredWidth and GetPreferredHeight; it must be applied after the
    // scan, when both merged values are final.
    preferred = std::max(best[0], best[1]);
    flexible = best[2];
}
} // namespace NuvraEngine::UI
