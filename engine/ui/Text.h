// NuvraEngine.UI.Text: the graphic that draws a string with a font. It keeps the string and a
// FontData record, lets a TextGenerator lay the string out inside its rectangle (wrapping,
// alignment, best fit, rich-text tags, line spacing) and copies the generator's glyph quads into
// its mesh. Dynamic-font glyphs are laid out at the canvas's scale factor and scaled back into the
// text's units; a non-dynamic font at the ratio of its own size to the asked size. It reports its
// preferred size to the layout system from a second generator, and stays in step with fonts whose
// glyph texture is rebuilt through the font rebuild tracker (a rebuild caused by its own mesh
// population is ignored).
//
// Stored fields after MaskableGraphic's: "m_FontData", "m_Text". Setters compare, store and mark
// dirty (vertices, then layout); none clamps. Main thread only.
#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MaskableGraphic.h"

namespace System
{
class String;
}

namespace NuvraEngine
{
class Font;
class TextGenerator;
struct TextGenerationSettings;
struct UIVertex;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class FontData;

class Text : public MaskableGraphic, public ILayoutInput
{
public:
    Text();

    virtual System::String* get_text() { return m_Text; }
    // Null or empty: empties a non-empty text and marks the vertices only. Otherwise a changed
    // text marks the vertices, then the layout.
    virtual void set_text(System::String* value);
    Font* get_font();
    // Moves the tracking from the old font to the new one and marks everything dirty.
    void set_font(Font* value);
    FontData* get_fontData() const { return m_FontData; }

    bool get_richText();
    void set_richText(bool value);
    bool get_bestFit();
    void set_bestFit(bool value);
    int32_t get_minSize();
    void set_minSize(int32_t value);
    int32_t get_maxSize();
    void set_maxSize(int32_t value);
    int32_t get_alignment();
    void set_alignment(int32_t value);
    int32_t get_fontSize();
    void set_fontSize(int32_t value);
    int32_t get_horizontalOverflow();
    void set_horizontalOverflow(int32_t value);
    int32_t get_verticalOverflow();
    void set_verticalOverflow(int32_t value);
    float get_lineSpacing();
    void set_lineSpacing(float value);
    int32_t get_fontStyle();
    void set_fontStyle(int32_t value);

    TextGenerator* get_cachedTextGenerator();
    TextGenerator* get_cachedTextGeneratorForLayout();
    // The font material's main texture when all three are alive; else m_Material's main texture
    // when it is set; else the graphic's.
    Texture* get_mainTexture() override;
    // 1 without a canvas; the canvas's scale factor for a dynamic font (or none); else the font's
    // own size over the asked size (1 when either is below 1).
    float get_pixelsPerUnit();
    TextGenerationSettings GetGenerationSettings(Vector2 extents);
    // The alignment (0 upper left .. 8 lower right) as a normalised position; (0, 0) otherwise.
    static Vector2 GetTextAnchorPivot(int32_t anchor);
    // The point of r the text is aligned to: the right edge for right alignments, else the left;
    // the bottom edge for lower alignments, else the top.
    static Vector2 GetAlignmentReferencePoint(Rect r, int32_t anchor);
    // The font's glyph texture was rebuilt: lays out again (at once during a rebuild pass).
    void OnFontTextureChanged();

    // Only with a font: a text without one keeps its previous mesh.
    void UpdateGeometry() override;
    using Graphic::OnPopulateMesh;
    void OnPopulateMesh(VertexHelper* vertexHelper) override;
    void OnEnable() override;
    void OnDisable() override;
    // Frees both generators' native blocks now rather than when the collector finalizes them.
    void OnDestroy() override;

    // ILayoutInput.
    void ComputeHorizontalInput() override {}
    void ComputeVerticalInput() override {}
    float get_minWidth() override { return 0.0f; }
    float get_preferredWidth() override;
    float get_flexibleWidth() override { return -1.0f; }
    float get_minHeight() override { return 0.0f; }
    float get_preferredHeight() override;
    float get_flexibleHeight() override { return -1.0f; }
    int32_t get_priority() override { return 0; }

    static void RegisterClass(Runtime::ClassBuilder<Text>& builder);

protected:
    template <class T>
    void SetFontSetting(T (FontData::*get)() const, void (FontData::*set)(T), T value);

    FontData* m_FontData;
    System::String* m_Text;
    TextGenerator* m_TextCache = nullptr;
    TextGenerator* m_TextCacheForLayout = nullptr;
    bool m_DisableFontTextureRebuiltCallback = false;
    System::ArrayOf<UIVertex>* m_TempVerts;
};
} // namespace NuvraEngine::UI
