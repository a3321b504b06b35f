// NuvraEngine.UI.LayoutElement: overrides the sizes its rect reports to the parent group, or takes
// the rect out of the parent's layout. Its priority (1) is above the groups' and graphics' (0), so
// every size it sets (0 or more) wins and every size it leaves unset (negative) falls through to
// them. The exclusion flag counts even while the element is disabled; its sizes do not.
//
// Stored fields after UIBehaviour's: "m_ExcludeFromLayout", "m_MinWidth", "m_MinHeight",
// "m_PreferredWidth", "m_PreferredHeight", "m_FlexibleWidth", "m_FlexibleHeight" (sizes -1 by
// default). A changed value marks the layout for rebuild. Main thread.
#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace NuvraEngine::UI
{
class LayoutElement : public UIBehaviour, public ILayoutInput, public ILayoutExclusion
{
public:
    bool get_excludeFromLayout() override { return m_ExcludeFromLayout; }
    void set_excludeFromLayout(bool value);
    float get_minWidth() override { return m_MinWidth; }
    void set_minWidth(float value);
    float get_minHeight() override { return m_MinHeight; }
    void set_minHeight(float value);
    float get_preferredWidth() override { return m_PreferredWidth; }
    void set_preferredWidth(float value);
    float get_preferredHeight() override { return m_PreferredHeight; }
    void set_preferredHeight(float value);
    float get_flexibleWidth() override { return m_FlexibleWidth; }
    void set_flexibleWidth(float value);
    float get_flexibleHeight() override { return m_FlexibleHeight; }
    void set_flexibleHeight(float value);
    int32_t get_priority() override { return 1; }
    void ComputeHorizontalInput() override {}
    void ComputeVerticalInput() override {}

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { MarkDirty(); }
    void OnBeforeTransformParentChanged() override { MarkDirty(); }
    void OnDidApplyAnimationProperties() override { MarkDirty(); }

    static void RegisterClass(Runtime::ClassBuilder<LayoutElement>& builder);

private:
    // A rebuild of the rect's layout root, while the element is active.
    void MarkDirty();
    void Set(float& stored, float value);

    bool m_ExcludeFromLayout = false;
    float m_MinWidth = -1.0f;
    float m_MinHeight = -1.0f;
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
    float m_FlexibleWidth = -1.0f;
    float m_FlexibleHeight = -1.0f;
};
} // namespace NuvraEngine::UI
