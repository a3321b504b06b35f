/*
 * Turns a string and its font settings into quads, and measures the same string for layout.
 * Setters store a change and mark what has to be rebuilt; the rebuild reaches OnPopulateMesh,
 * which fills one cached generator and copies its vertices into the mesh, while the preferred
 * sizes use a second generator. An enabled text is registered with the font tracker, and
 * OnFontTextureChanged discards the cached result when glyphs may have moved in the font's
 * texture. A flag keeps that callback from interfering while the mesh is being filled.
 */
#include "engine/ui/Text.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/FontData.h"
#include "engine/ui/FontRebuildTracker.h"
#include "engine/ui/VertexHelper.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
// The four-vertex array is allocated once and reused for each quad, which saves an allocation per
// character.
Text::Text()
    : m_FontData(FontData::Default()), m_Text(System::String::GetEmpty()),
      m_TempVerts(System::ArrayOf<UIVertex>::New(4))
{
    set_useLegacyMeshGeneration(false);
}

void Text::set_text(System::String* value)
{
    // Null and empty count as the same text, and both are stored as the empty string.
    if (System::String::IsNullOrEmpty(value))
    {
        if (System::String::IsNullOrEmpty(m_Text))
            return;
        m_Text = System::String::GetEmpty();
        SetVerticesDirty();
        return;
    }
    // Compares contents, so assigning an equal string again, for instance each frame, causes no
    // rebuild.
    if (System::String::Equals(value, m_Text))
        return;
    m_Text = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

Font* Text::get_font()
{
    return m_FontData->get_font();
}

void Text::set_font(Font* value)
{
    if (Object::op_Equality(m_FontData->get_font(), value))
        return;
    // The text leaves the tracker while the old font is still set and joins again once the new one
    // is, so each call sees the font it concerns.
    FontRebuildTracker::UntrackText(this);
    m_FontData->set_font(value);
    FontRebuildTracker::TrackText(this);
    // A new font can bring another texture as well as other glyph shapes, so more than vertices
    // and layout is marked.
    SetAllDirty();
}

// Shared body of the setters below: it reads through one member pointer, compares, and writes
// through the other. T is deduced from the getter, the setter and the value, so their types have
// to agree exactly.
template <class T>
void Text::SetFontSetting(T (FontData::*get)() const, void (FontData::*set)(T), T value)
{
    if ((m_FontData->*get)() == value)
        return;
    (m_FontData->*set)(value);
    SetVerticesDirty();
    SetLayoutDirty();
}

bool Text::get_richText() { return m_FontData->get_richText(); }
void Text::set_richText(bool value) { SetFontSetting(&FontData::get_richText, &FontData::set_richText, value); }
bool Text::get_bestFit() { return m_FontData->get_bestFit(); }
void Text::set_bestFit(bool value) { SetFontSetting(&FontData::get_bestFit, &FontData::set_bestFit, value); }
int32_t Text::get_minSize() { return m_FontData->get_minSize(); }
void Text::set_minSize(int32_t value) { SetFontSetting(&FontData::get_minSize, &FontData::set_minSize, value); }
int32_t Text::get_maxSize() { return m_FontData->get_maxSize(); }
void Text::set_maxSize(int32_t value) { SetFontSetting(&FontData::get_maxSize, &FontData::set_maxSize, value); }
int32_t Text::get_alignment() { return m_FontData->get_alignment(); }
void Text::set_alignment(int32_t value) { SetFontSetting(&FontData::get_alignment, &FontData::set_alignment, value); }
int32_t Text::get_fontSize() { return m_FontData->get_fontSize(); }
void Text::set_fontSize(int32_t value) { SetFontSetting(&FontData::get_fontSize, &FontData::set_fontSize, value); }
int32_t Text::get_horizontalOverflow() { return m_FontData->get_horizontalOverflow(); }
void Text::set_horizontalOverflow(int32_t value)
{
    SetFontSetting(&FontData::get_horizontalOverflow, &FontData::set_horizontalOverflow, value);
}
int32_t Text::get_verticalOverflow() { return m_FontData->get_verticalOverflow(); }
void Text::set_verticalOverflow(int32_t value)
{
    SetFontSetting(&FontData::get_verticalOverflow, &FontData::set_verticalOverflow, value);
}
float Text::get_lineSpacing() { return m_FontData->get_lineSpacing(); }
void Text::set_lineSpacing(float value)
{
    SetFontSetting(&FontData::get_lineSpacing, &FontData::set_lineSpacing, value);
}
int32_t Text::get_fontStyle() { return m_FontData->get_fontStyle(); }
void Text::set_fontStyle(int32_t value) { SetFontSetting(&FontData::get_fontStyle, &FontData::set_fontStyle, value); }

TextGenerator* Text::get_cachedTextGenerator()
{
    // Created on first use; when there is text, its length is passed to the constructor.
    if (m_TextCache == nullptr)
        m_TextCache = System::String::IsNullOrEmpty(m_Text) ? Runtime::New<TextGenerator>()
                                                             : Runtime::New<TextGenerator>(m_Text->GetLength());
    return m_TextCache;
}

// Measuring has its own generator, because it uses other extents than drawing and would overwrite
// the vertices cached for the mesh.
TextGenerator* Text::get_cachedTextGeneratorForLayout()
{
    if (m_TextCacheForLayout == nullptr)
        m_TextCacheForLayout = Runtime::New<TextGenerator>();
    return m_TextCacheForLayout;
}

// Looks for a texture in order: the font's material, this graphic's own material, then the base
// class. The font comes first because its texture holds the glyphs that the vertices refer to.
Texture* Text::get_mainTexture()
{
    // Static, so the name is turned into its id once and not on each call.
    static const int32_t mainTex = Shader::PropertyToID(System::String::NewUtf8("_MainTex"));
    Font* font = get_font();
    if (Object::op_Implicit(font))
    {
        Material* fontMaterial = font->get_material();
        if (Object::op_Implicit(fontMaterial))
        {
            Texture* texture = fontMaterial->GetTexture(mainTex);
            if (Object::op_Implicit(texture))
                return texture;
        }
    }
    if (Object::op_Implicit(m_Material))
        return m_Material->GetTexture(mainTex);
    return Graphic::get_mainTexture();
}

float Text::get_pixelsPerUnit()
{
    Canvas* canvas = get_canvas();
    if (!Object::op_Implicit(canvas))
        return 1.0f;
    Font* font = get_font();
    // Glyphs of a dynamic font are made at the size needed on screen, so the canvas scale applies.
    // A missing font takes the same path.
    if (!Object::op_Implicit(font) || font->get_dynamic())
        return canvas->get_scaleFactor();
    const int32_t asked = m_FontData->get_fontSize();
    const int32_t own = font->get_fontSize();
    // Rules out sizes that would give a zero or negative scale or a division by zero.
    if (asked < 1 || own < 1)
        return 1.0f;
    // A font with fixed glyphs of size 16 asked for at 32 gives 0.5. OnPopulateMesh multiplies
    // positions by the inverse, 2, and so reaches the wanted size.
    return float(own) / float(asked);
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents)
{
    TextGenerationSettings settings;
    Font* font = m_FontData->get_font();
    const bool dynamicFont = Object::op_Implicit(font) && font->get_dynamic();
    settings.generationExtents = extents;
    // Sizes apply to dynamic fonts. For a fixed font they are 0 and the scaling comes from
    // get_pixelsPerUnit instead.
    settings.fontSize = dynamicFont ? m_FontData->get_fontSize() : 0;
    settings.bestFitMinSize = dynamicFont ? m_FontData->get_minSize() : 0;
    settings.bestFitMaxSize = dynamicFont ? m_FontData->get_maxSize() : 0;
    settings.textAnchor = m_FontData->get_alignment();
    settings.scaleFactor = get_pixelsPerUnit();
    settings.color = m_Color;
    settings.font = font;
    settings.pivot = get_rectTransform()->get_pivot();
    settings.richText = m_FontData->get_richText();
    settings.lineSpacing = m_FontData->get_lineSpacing();
    settings.fontStyle = m_FontData->get_fontStyle();
    settings.bestFit = m_FontData->get_bestFit();
    settings.updateBounds = false;
    settings.horizontalOverflow = m_FontData->get_horizontalOverflow();
    settings.verticalOverflow = m_FontData->get_verticalOverflow();
    settings.generateOutOfBounds = false;
    return settings;
}

Vector2 Text::GetTextAnchorPivot(int32_t anchor)
{
    // Three rows from top to bottom, each from left to right. Anchor 5 is row 1, column 2: the
    // middle of the right edge, {1, 0.5}.
    static const Vector2 pivots[9] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.5f},
                                      {1.0f, 0.5f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}};
    if (anchor < 0 || anchor > 8)
        return Vector2{0.0f, 0.0f};
    return pivots[anchor];
}

Vector2 Text::GetAlignmentReferencePoint(Rect r, int32_t anchor)
{
    const Vector2 pivot = GetTextAnchorPivot(anchor);
    // Picks a corner of the rect: right for a pivot x of 1, else left; bottom for a pivot y of 0,
    // else top. For a rect at 0, 0 of 100 by 40, anchor 8 gives (100, 0) and the centred anchor 4
    // gives (0, 40). Exact comparison works because the pivots come from the table as constants.
    return Vector2{pivot.x == 1.0f ? r.x + r.width : r.x, pivot.y == 0.0f ? r.y : r.y + r.height};
}

void Text::OnFontTextureChanged()
{
    // Checked first, so a destroyed text is dropped from the tracker before any other member is
    // used.
    if (IsDestroyed())
    {
        FontRebuildTracker::UntrackText(this);
        return;
    }
    // Set while OnPopulateMesh runs. Populate can itself make the font texture change, and
    // reacting here would invalidate the generator that is just being filled.
    if (m_DisableFontTextureRebuiltCallback)
        return;
    // Done for inactive texts as well, so that they do not later draw with old texture
    // coordinates.
    get_cachedTextGenerator()->Invalidate();
    if (!IsActive())
        return;
    // In the middle of a rebuild, marking the graphic dirty would ask for another rebuild from
    // within the running one, so the geometry is renewed directly.
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
        UpdateGeometry();
    else
        SetAllDirty();
}

void Text::UpdateGeometry()
{
    // Without a font there are no glyphs to build, so the base class is not asked for a mesh.
    if (Object::op_Implicit(get_font()))
        Graphic::UpdateGeometry();
}

void Text::OnPopulateMesh(VertexHelper* vertexHelper)
{
    if (!Object::op_Implicit(get_font()))
        return;
    // From here to the reset at the end there is no early return; one added between them would
    // leave the callback switched off.
    m_DisableFontTextureRebuiltCallback = true;
    RectTransform* rect = get_rectTransform();
    const Rect r = rect->get_rect();
    const TextGenerationSettings settings = GetGenerationSettings(r.size());
    get_cachedTextGenerator()->Populate(get_text(), settings);

    // The corner or edge point the text is aligned to, and how far it is off the pixel grid.
    const Vector2 ref = GetAlignmentReferencePoint(r, m_FontData->get_alignment());
    const Vector2 adjusted = PixelAdjustPoint(ref);
    const Vector2 offset{adjusted.x - ref.x, adjusted.y - ref.y};
    // Compares the squared length, so the limit is a distance of about 0.00001. An offset of 0.25
    // gives 0.0625 and is applied, while rounding noise is ignored.
    const bool shift = offset.x * offset.x + offset.y * offset.y >= 9.9999994e-11f;

    System::Collections::Generic::List<UIVertex>* verts = get_cachedTextGenerator()->get_verts();
    // The generator works in pixels; this factor takes its positions back to local units.
    const float unitsPerPixel = 1.0f / get_pixelsPerUnit();
    // The generator's last four vertices are never drawn.
    const int32_t count = verts->GetCount() - 4;
    // Runs even when there is nothing to draw. If the generator returned four vertices or fewer,
    // count is zero or negative, the loop is skipped and the mesh stays empty.
    vertexHelper->Clear();
    UIVertex* quad = m_TempVerts->Data();
    for (int32_t i = 0; i < count; ++i)
    {
        // The corner within the current quad: vertices 0 to 3 fill the first one and 4 to 7 the
        // second. A quad is added when its fourth corner, k == 3, is complete.
        const int32_t k = i & 3;
        quad[k] = verts->Get(i);
        quad[k].position.x *= unitsPerPixel;
        quad[k].position.y *= unitsPerPixel;
        quad[k].position.z *= unitsPerPixel;
        if (shift)
        {
            quad[k].position.x += offset.x;
            quad[k].position.y += offset.y;
        }
        if (k == 3)
            vertexHelper->AddQuad(m_TempVerts);
    }
    m_DisableFontTextureRebuiltCallback = false;
}

void Text::OnEnable()
{
    MaskableGraphic::OnEnable();
    // A disabled text is not tracked and misses changes of the font texture, so the cached
    // vertices cannot be relied on after enabling.
    get_cachedTextGenerator()->Invalidate();
    FontRebuildTracker::TrackText(this);
}

void Text::OnDisable()
{
    // Untracked before the base class shuts down, the reverse of the order in OnEnable.
    FontRebuildTracker::UntrackText(this);
    MaskableGraphic::OnDisable();
}

void Text::OnDestroy()
{
    // Disposes both generators explicitly and clears the pointers, so a second call would find
    // nothing left to dispose.
    for (TextGenerator** generator : {&m_TextCache, &m_TextCacheForLayout})
    {
        if (*generator != nullptr)
            (*generator)->Dispose();
        *generator = nullptr;
    }
    MaskableGraphic::OnDestroy();
}

float Text::get_preferredWidth()
{
    // The width is measured with zero extents, so it does not depend on the present size of the
    // rect.
    const TextGenerationSettings settings = GetGenerationSettings(Vector2{0.0f, 0.0f});
    // The generator answers in pixels: 300 pixels at 2 pixels per unit are a preferred width of
    // 150.
    return get_cachedTextGeneratorForLayout()->GetPreferredWidth(m_Text, settings) / get_pixelsPerUnit();
}

float Text::get_preferredHeight()
{
    // The height depends on where lines wrap, so the rect's present width is given. Layout
    // therefore has to settle the width before it asks for the height.
    const TextGenerationSettings settings = GetGenerationSettings(Vector2{get_rectTransform()->get_rect().width, 0.0f});
    return get_cachedTextGeneratorForLayout()->GetPreferredHeight(m_Text, settings) / get_pixelsPerUnit();
}

void Text::RegisterClass(Runtime::ClassBuilder<Text>& builder)
{
    builder.Field("m_FontData", &Text::m_FontData).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_Text", &Text::m_Text).Attribute(Runtime::New<SerializeField>());
    // The generators and the flag are registered without SerializeField: they are working state
    // that is created again on demand.
    builder.Field("m_TextCache", &Text::m_TextCache);
    builder.Field("m_TextCacheForLayout", &Text::m_TextCacheForLayout);
    builder.Field("m_DisableFontTextureRebuiltCallback", &Text::m_DisableFontTextureRebuiltCallback);
}
} // namespace NuvraEngine::UI
