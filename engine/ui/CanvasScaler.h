// NuvraEngine.UI.CanvasScaler: keeps the scale factor and the reference pixels per unit of the
// root canvas on its own game object, so a UI laid out for one resolution keeps its proportions
// on any screen: a fixed factor, a factor from the screen size against a reference resolution, or
// one from the screen's physical density; a world-space canvas takes the dynamic pixels per unit.
// It computes on enable and on every frame's update, but writes to the canvas only when a value
// differs from the last one it wrote (the canvas is never read back); disabling it writes factor 1
// and 100 pixels per unit. The setters only store: the next update applies them. A scaler without
// a canvas, or on a canvas that is not a root canvas, does nothing. The reference resolution and
// the sprite DPI must be positive; they are not checked.
// Stored fields: "m_ScaleMode", "m_ReferencePixelsPerUnit", "m_ScaleFactor",
// "m_ReferenceResolution", "m_ScreenMatchMode", "m_WidthHeightBlend", "m_PhysicalUnit",
// "m_FallbackScreenDpi", "m_SpriteDpi", "m_DynamicPixelsPerUnit". Main thread only.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/UIBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class Canvas;
}

namespace NuvraEngine::UI
{
enum class CanvasScaleMode : int32_t
{
    FixedPixelSize = 0,
    ScreenSizeRelative = 1,
    FixedPhysicalSize = 2,
};

enum class ScreenFit : int32_t
{
    BlendWidthHeight = 0,
    Expand = 1,
    Shrink = 2,
};

enum class PhysicalUnit : int32_t
{
    Centimeters = 0,
    Millimeters = 1,
    Inches = 2,
    Points = 3,
    Picas = 4,
};

class CanvasScaler : public UIBehaviour
{
public:
    CanvasScaleMode get_scaleMode() const { return m_ScaleMode; }
    void set_scaleMode(CanvasScaleMode value) { m_ScaleMode = value; }
    float get_referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void set_referencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }
    float get_scaleFactor() const { return m_ScaleFactor; }
    void set_scaleFactor(float value) { m_ScaleFactor = value; }
    Vector2 get_referenceResolution() const { return m_ReferenceResolution; }
    void set_referenceResolution(Vector2 value) { m_ReferenceResolution = value; }
    ScreenFit get_screenMatchMode() const { return m_ScreenMatchMode; }
    void set_screenMatchMode(ScreenFit value) { m_ScreenMatchMode = value; }
    // Taken as 0 below 0 and as 1 above 1.
    float get_widthHeightBlend() const { return m_WidthHeightBlend; }
    void set_widthHeightBlend(float value) { m_WidthHeightBlend = value; }
    PhysicalUnit get_physicalUnit() const { return m_PhysicalUnit; }
    void set_physicalUnit(PhysicalUnit value) { m_PhysicalUnit = value; }
    float get_fallbackScreenDpi() const { return m_FallbackScreenDpi; }
    void set_fallbackScreenDpi(float value) { m_FallbackScreenDpi = value; }
    float get_spriteDpi() const { return m_SpriteDpi; }
    void set_spriteDpi(float value) { m_SpriteDpi = value; }
    float get_dynamicPixelsPerUnit() const { return m_DynamicPixelsPerUnit; }
    void set_dynamicPixelsPerUnit(float value) { m_DynamicPixelsPerUnit = value; }

    // Units of the physical unit in one inch (1 for a value outside the enumeration).
    static float UnitsPerInch(PhysicalUnit unit);

    void OnEnable() override;
    void OnDisable() override;
    virtual void Update();

    static void RegisterClass(Runtime::ClassBuilder<CanvasScaler>& builder);

protected:
    virtual void UpdateCanvasScale();
    virtual void ApplyWorldCanvas();
    virtual void ApplyFixedPixelSize();
    virtual void ApplyScreenSizeRelative();
    virtual void ApplyFixedPhysicalSize();
    // Each writes its value to the canvas only when it differs (exactly) from the last it wrote
    // and the canvas still exists.
    void WriteScaleFactor(float value);
    void WriteReferencePixelsPerUnit(float value);

private:
    // Stored.
    CanvasScaleMode m_ScaleMode = CanvasScaleMode::FixedPixelSize;
    float m_ReferencePixelsPerUnit = 100.0f;
    float m_ScaleFactor = 1.0f;
    Vector2 m_ReferenceResolution{800.0f, 600.0f};
    ScreenFit m_ScreenMatchMode = ScreenFit::BlendWidthHeight;
    float m_WidthHeightBlend = 0.0f;
    PhysicalUnit m_PhysicalUnit = PhysicalUnit::Points;
    float m_FallbackScreenDpi = 96.0f;
    float m_SpriteDpi = 96.0f;
    float m_DynamicPixelsPerUnit = 1.0f;
    // State.
    Canvas* m_Canvas = nullptr;
    float m_LastScaleFactor = 1.0f;
    float m_LastReferencePixelsPerUnit = 100.0f;
};
} // namespace NuvraEngine::UI
