/*
 * Stores size overrides and an exclusion flag for one rect and asks for a new layout when they
 * change. The setters go through PropertySetUtility::SetValue, and a reported change leads to
 * MarkDirty, which passes the rect to LayoutRebuildRequest. Nothing is computed here: a layout
 * pass reads the stored values back through the getters. Enabling, disabling, reparenting and
 * animation use the same MarkDirty path.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/LayoutRebuildRequest.h"
#include "engine/ui/PropertySetUtility.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

namespace NuvraEngine::UI
{
void LayoutElement::MarkDirty()
{
    // While the element is inactive a setter still stores its value, but no rebuild is requested;
    // OnEnable makes the request later.
    if (!IsActive())
        return;
    // The cast gives null when the transform is not a RectTransform, and the request is then
    // skipped.
    if (auto* rect = dynamic_cast<RectTransform*>(get_transform()))
        LayoutRebuildRequest::MarkForRebuild(rect);
}

// Shared by the six size setters. Going from -1 to 50 requests a rebuild; setting 50 again does
// not.
void LayoutElement::Set(float& stored, float value)
{
    if (PropertySetUtility::SetValue(stored, value))
        MarkDirty();
}

void LayoutElement::set_excludeFromLayout(bool value)
{
    if (PropertySetUtility::SetValue(m_ExcludeFromLayout, value))
        MarkDirty();
}

void LayoutElement::set_minWidth(float value) { Set(m_MinWidth, value); }
void LayoutElement::set_minHeight(float value) { Set(m_MinHeight, value); }
void LayoutElement::set_preferredWidth(float value) { Set(m_PreferredWidth, value); }
void LayoutElement::set_preferredHeight(float value) { Set(m_PreferredHeight, value); }
void LayoutElement::set_flexibleWidth(float value) { Set(m_FlexibleWidth, value); }
void LayoutElement::set_flexibleHeight(float value) { Set(m_FlexibleHeight, value); }

void LayoutElement::OnEnable()
{
    UIBehaviour::OnEnable();
    // Requested after the base call, so the sizes stored while the element was disabled now reach
    // the layout.
    MarkDirty();
}

void LayoutElement::OnDisable()
{
    // Requested before the base class handles the disabling, the reverse of OnEnable's order,
    // because MarkDirty does nothing once IsActive is false.
    MarkDirty();
    UIBehaviour::OnDisable();
}

void LayoutElement::RegisterClass(Runtime::ClassBuilder<LayoutElement>& builder)
{
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8("Layout/Layout Element")));
    builder.Attribute(Runtime::New<RequiredComponentsAttribute>(System::Type::Of(Runtime::ClassOf<RectTransform>())));
    builder.Implements<ILayoutInput>();
    builder.Implements<ILayoutExclusion>();
    // The strings are the stored names of the fields, separate from the property names below, so
    // renaming a C++ member does not require changing them.
    internal::StoreField(builder, "m_ExcludeFromLayout", &LayoutElement::m_ExcludeFromLayout);
    internal::StoreField(builder, "m_MinWidth", &LayoutElement::m_MinWidth);
    internal::StoreField(builder, "m_MinHeight", &LayoutElement::m_MinHeight);
    internal::StoreField(builder, "m_PreferredWidth", &LayoutElement::m_PreferredWidth);
    internal::StoreField(builder, "m_PreferredHeight", &LayoutElement::m_PreferredHeight);
    internal::StoreField(builder, "m_FlexibleWidth", &LayoutElement::m_FlexibleWidth);
    internal::StoreField(builder, "m_FlexibleHeight", &LayoutElement::m_FlexibleHeight);
    builder.Property<&LayoutElement::get_excludeFromLayout, &LayoutElement::set_excludeFromLayout>("excludeFromLayout");
    builder.Property<&LayoutElement::get_minWidth, &LayoutElement::set_minWidth>("minWidth");
    builder.Property<&LayoutElement::get_minHeight, &LayoutElement::set_minHeight>("minHeight");
    builder.Property<&LayoutElement::get_preferredWidth, &LayoutElement::set_preferredWidth>("preferredWidth");
    builder.Property<&LayoutElement::get_preferredHeight, &LayoutElement::set_preferredHeight>("preferredHeight");
    builder.Property<&LayoutElement::get_flexibleWidth, &LayoutElement::set_flexibleWidth>("flexibleWidth");
    builder.Property<&LayoutElement::get_flexibleHeight, &LayoutElement::set_flexibleHeight>("flexibleHeight");
}
} // namespace NuvraEngine::UI
