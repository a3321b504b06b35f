// NuvraEngine.UI.Mask: turns the graphic on its object into a stencil writer, so that the maskable
// graphics below it draw only where it drew; after its children the canvas renderer draws a pop
// material that undoes the write. Each nesting level owns one stencil bit (at most eight levels);
// a mask nested eight deep or more logs an error at each material rebuild and has no effect.
// Stored field: "m_DrawMaskGraphic" (former name "m_ShowGraphic"). The caches
// use a plain null test. Main thread only.
#pragma once

#include "engine/ui/Graphic.h"

namespace NuvraEngine::UI
{
class Mask : public UIBehaviour, public IMaterialModifier, public ICanvasRaycastFilter
{
public:
    RectTransform* get_cachedRectTransform();
    Graphic* get_maskGraphic();
    bool get_drawMaskGraphic() const { return m_DrawMaskGraphic; }
    // A change marks the graphic's material dirty.
    void set_drawMaskGraphic(bool value);
    Material* GetStencilWriteMaterial() const { return m_StencilWriteMaterial; }
    Material* GetStencilPopMaterial() const { return m_StencilPopMaterial; }

    // The stencil write material for the base (and the pop material set on the renderer).
    Material* GetModifiedMaterial(Material* baseMaterial) override;
    // True when not active and enabled; else whether the point lies in the mask's rectangle.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterClass(Runtime::ClassBuilder<Mask>& builder);

private:
    RectTransform* m_CachedRectTransform = nullptr;
    bool m_DrawMaskGraphic = true;
    Graphic* m_MaskGraphic = nullptr;
    Material* m_StencilWriteMaterial = nullptr;
    Material* m_StencilPopMaterial = nullptr;
};
} // namespace NuvraEngine::UI
