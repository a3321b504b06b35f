/*
 * Computes two numbers for a canvas, its scale factor and its reference pixels per unit, and
 * passes them on through two write helpers that filter out repeats. Enabling finds the canvas and
 * computes at once; after that each update runs the same computation. UpdateCanvasScale picks one
 * Apply method, by render mode first and scale mode second, and each Apply method sets both
 * numbers. The last written values are the only memory between frames.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

#include <algorithm>
#include <cmath>

namespace NuvraEngine::UI
{
namespace
{
// Equals the starting value of m_LastReferencePixelsPerUnit, so disabling a scaler that never
// wrote another value writes nothing.
constexpr float kDefaultReferencePixelsPerUnit = 100.0f;
} // namespace

float CanvasScaler::UnitsPerInch(PhysicalUnit unit)
{
    switch (unit)
    {
    case PhysicalUnit::Centimeters:
        return 2.54f;
    case PhysicalUnit::Millimeters:
        return 25.4f;
    case PhysicalUnit::Inches:
        return 1.0f;
    case PhysicalUnit::Points:
        return 72.0f;
    case PhysicalUnit::Picas:
        return 6.0f;
    }
    // Reached only by a number cast into the enumeration from outside it; 1 keeps the division by
    // this result in ApplyFixedPhysicalSize defined.
    return 1.0f;
}

void CanvasScaler::OnEnable()
{
    UIBehaviour::OnEnable();
    // The canvas is looked up only here, so one added later is picked up at the next enable. It
    // must come before the update below, which returns at once without a canvas.
    m_Canvas = GetComponent<Canvas>();
    UpdateCanvasScale();
}

void CanvasScaler::OnDisable()
{
    // Going through the write helpers also records these values as the last written, so the next
    // enable sees its computed values as different and writes them again.
    WriteScaleFactor(1.0f);
    WriteReferencePixelsPerUnit(kDefaultReferencePixelsPerUnit);
    UIBehaviour::OnDisable();
}

void CanvasScaler::Update()
{
    UpdateCanvasScale();
}

void CanvasScaler::UpdateCanvasScale()
{
    // The existence test comes first, so a destroyed canvas is not asked whether it is a root.
    if (!Object::op_Implicit(m_Canvas) || !m_Canvas->get_isRootCanvas())
        return;
    // World space wins over the scale mode: m_ScaleMode has no effect on such a canvas.
    if (m_Canvas->get_renderMode() == RenderMode::WorldSpace)
    {
        ApplyWorldCanvas();
        return;
    }
    switch (m_ScaleMode)
    {
    case CanvasScaleMode::FixedPixelSize:
        ApplyFixedPixelSize();
        break;
    case CanvasScaleMode::ScreenSizeRelative:
        ApplyScreenSizeRelative();
        break;
    case CanvasScaleMode::FixedPhysicalSize:
        ApplyFixedPhysicalSize();
        break;
    }
}

void CanvasScaler::ApplyWorldCanvas()
{
    WriteScaleFactor(m_DynamicPixelsPerUnit);
    WriteReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::ApplyFixedPixelSize()
{
    WriteScaleFactor(m_ScaleFactor);
    WriteReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::ApplyScreenSizeRelative()
{
    // With the default 800 by 600 reference, a 1600 by 900 screen gives a width ratio of 2 and a
    // height ratio of 1.5.
    const float widthRatio = float(Screen::get_width()) / m_ReferenceResolution.x;
    const float heightRatio = float(Screen::get_height()) / m_ReferenceResolution.y;
    float factor = 0.0f;
    switch (m_ScreenMatchMode)
    {
    case ScreenFit::BlendWidthHeight:
    {
        // Blended in logarithms: half way between twice as wide and half as high is 1.
        const float a = std::log2(widthRatio);
        const float b = std::log2(heightRatio);
        const float t = Mathf::Clamp01(m_WidthHeightBlend);
        // A blend of 0 gives the width ratio and 1 the height ratio. For ratios 2 and 1 the
        // logarithms are 1 and 0, so a blend of 0.5 gives 2 to the power 0.5, about 1.41, where a
        // plain average would give 1.5.
        factor = std::pow(2.0f, a + (b - a) * t);
        break;
    }
    case ScreenFit::Expand:
        // The smaller ratio keeps the whole reference area on screen: ratios 2 and 1.5 give 1.5,
        // so 1600 by 900 pixels hold about 1067 by 600 units, no less than 800 by 600.
        factor = std::min(widthRatio, heightRatio);
        break;
    case ScreenFit::Shrink:
        // The larger ratio lets neither axis exceed the reference: the same screen gives 2, so it
        // holds 800 by 450 units.
        factor = std::max(widthRatio, heightRatio);
        break;
    }
    WriteScaleFactor(factor);
    WriteReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::ApplyFixedPhysicalSize()
{
    float dpi = Screen::get_dpi();
    // A reported density of 0 would make the scale factor 0, so the fallback takes its place.
    if (dpi == 0.0f)
        dpi = m_FallbackScreenDpi;
    const float target = UnitsPerInch(m_PhysicalUnit);
    // Pixels per physical unit: 96 dots per inch in points gives 96 / 72, about 1.33.
    WriteScaleFactor(dpi / target);
    // The unit cancels out between the two values. With the defaults this is 100 * 72 / 96 = 75,
    // and 75 times the factor 1.33 is 100 again; in inches it would be about 1.04 times 96, also
    // 100.
    WriteReferencePixelsPerUnit(m_ReferencePixelsPerUnit * target / m_SpriteDpi);
}

void CanvasScaler::WriteScaleFactor(float value)
{
    // When the canvas is gone the last value stays as it was, because it records only what really
    // reached a canvas.
    if (value == m_LastScaleFactor || !Object::op_Implicit(m_Canvas))
        return;
    m_Canvas->set_scaleFactor(value);
    m_LastScaleFactor = value;
}

void CanvasScaler::WriteReferencePixelsPerUnit(float value)
{
    if (value == m_LastReferencePixelsPerUnit || !Object::op_Implicit(m_Canvas))
        return;
    m_Canvas->set_referencePixelsPerUnit(value);
    m_LastReferencePixelsPerUnit = value;
}

void CanvasScaler::RegisterClass(Runtime::ClassBuilder<CanvasScaler>& builder)
{
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8("Layout/Canvas Scaler")));
    builder.Attribute(Runtime::New<RequiredComponentsAttribute>(System::Type::Of(Runtime::ClassOf<Canvas>())));
    internal::StoreField(builder, "m_ScaleMode", &CanvasScaler::m_ScaleMode);
    internal::StoreField(builder, "m_ReferencePixelsPerUnit", &CanvasScaler::m_ReferencePixelsPerUnit);
    internal::StoreField(builder, "m_ScaleFactor", &CanvasScaler::m_ScaleFactor);
    internal::StoreField(builder, "m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution);
    internal::StoreField(builder, "m_ScreenMatchMode", &CanvasScaler::m_ScreenMatchMode);
    internal::StoreField(builder, "m_WidthHeightBlend", &CanvasScaler::m_WidthHeightBlend);
    internal::StoreField(builder, "m_PhysicalUnit", &CanvasScaler::m_PhysicalUnit);
    internal::StoreField(builder, "m_FallbackScreenDpi", &CanvasScaler::m_FallbackScreenDpi);
    internal::StoreField(builder, "m_SpriteDpi", &CanvasScaler::m_SpriteDpi);
    internal::StoreField(builder, "m_DynamicPixelsPerUnit", &CanvasScaler::m_DynamicPixelsPerUnit);
    // Run-time state, registered with Field rather than StoreField and absent from the header's
    // list of stored fields.
    builder.Field("m_Canvas", &CanvasScaler::m_Canvas);
    builder.Field("m_LastScaleFactor", &CanvasScaler::m_LastScaleFactor);
    builder.Field("m_LastReferencePixelsPerUnit", &CanvasScaler::m_LastReferencePixelsPerUnit);
    builder.Property<&CanvasScaler::get_scaleMode, &CanvasScaler::set_scaleMode>("scaleMode");
    builder.Property<&CanvasScaler::get_referencePixelsPerUnit, &CanvasScaler::set_referencePixelsPerUnit>(
        "referencePixelsPerUnit");
    builder.Property<&CanvasScaler::get_scaleFactor, &CanvasScaler::set_scaleFactor>("scaleFactor");
    builder.Property<&CanvasScaler::get_referenceResolution, &CanvasScaler::set_referenceResolution>(
        "referenceResolution");
    builder.Property<&CanvasScaler::get_screenMatchMode, &CanvasScaler::set_screenMatchMode>("screenMatchMode");
    builder.Property<&CanvasScaler::get_widthHeightBlend, &CanvasScaler::set_widthHeightBlend>("widthHeightBlend");
    builder.Property<&CanvasScaler::get_physicalUnit, &CanvasScaler::set_physicalUnit>("physicalUnit");
    builder.Property<&CanvasScaler::get_fallbackScreenDpi, &CanvasScaler::set_fallbackScreenDpi>("fallbackScreenDpi");
    builder.Property<&CanvasScaler::get_spriteDpi, &CanvasScaler::set_spriteDpi>("spriteDpi");
    builder.Property<&CanvasScaler::get_dynamicPixelsPerUnit, &CanvasScaler::set_dynamicPixelsPerUnit>(
        "dynamicPixelsPerUnit");
    const uint16_t hook = Runtime::kMethodFamily | Runtime::kMethodVirtual;
    builder.Method<&CanvasScaler::Update>("Update", hook);
    builder.Method<&CanvasScaler::UpdateCanvasScale>("UpdateCanvasScale", hook);
    builder.Method<&CanvasScaler::ApplyWorldCanvas>("ApplyWorldCanvas", hook);
    builder.Method<&CanvasScaler::ApplyFixedPixelSize>("ApplyFixedPixelSize", hook);
    builder.Method<&CanvasScaler::ApplyScreenSizeRelative>("ApplyScreenSizeRelative", hook);
    builder.Method<&CanvasScaler::ApplyFixedPhysicalSize>("ApplyFixedPhysicalSize", hook);
}
} // namespace NuvraEngine::UI
