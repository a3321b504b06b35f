// `TextRenderingPrivate::GUIText` (class 132 "GUIText", base GUIElement): legacy screen-space
// text. The transform position in viewport units (0 to 1) places the text on the screen; the
// geometry comes from the text mesh cache and is drawn at whole pixels (pixel correct) or scaled
// by the transform and the font's pixel scale. Main thread only.
#pragma once

#include "engine/ui/imgui/GUIElement.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Strings/EngineString.h"

namespace Nuvra
{
class Material;
}

namespace TextRenderingPrivate
{
class Font;
struct TextMeshCacheEntry;

class GUIText : public GUIElement
{
public:
    static constexpr int32_t kClassID = 132;

    GUIText(MemLabel label, ObjectCreationMode mode);
    ~GUIText() override;

    int32_t GetClassID() const override { return kClassID; }
    // Anchor 0, alignment 0, pixel correct on, line spacing 1, tab size 4, pixel offset (0, 0).
    void Reset() override;
    // Version 3, after Behaviour's "m_Enabled": "m_Text", "m_Anchor", "m_Alignment",
    // "m_PixelOffset", "m_LineSpacing", "m_TabSize", "m_Font", "m_Material", "m_FontSize",
    // "m_FontStyle", "m_Color", "m_PixelCorrect", "m_RichText".
    void TransferFields(Transfer& transfer) override;

    // `m_Font` and `m_Material` (else the font's material); what is missing comes from the
    // built-in "Arial.ttf"; (null, null) with a warning when that is unusable.
    void GetFontAndMaterial(Font*& font, Nuvra::Material*& material);
    void Draw(const Rectf& cameraRect) override;
    // Screen pixels from the screen manager's size.
    Rectf GetScreenRect() override;

    static void RegisterClassRecord();

    EngineString m_Text;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    Vector2f m_PixelOffset = Vector2f(0.0f, 0.0f);
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    int32_t m_Font = 0;
    int32_t m_Material = 0;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    bool m_PixelCorrect = true;
    bool m_RichText = true;

private:
    TextMeshCacheEntry* GetEntry(Font* font);
};

// Registers GUIElement, GUILayer, GUIText and GUITexture (before `InitializeClassRegistry`).
void RegisterGUITextClasses();
} // namespace TextRenderingPrivate
