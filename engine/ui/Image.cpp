/*
 * Feeds the displayed sprite to the mesh, layout and hit-test sides of the UI. Setters store a
 * changed value and mark the graphic dirty; OnPopulateMesh copies the settings and sprite data
 * into plain structs for ImageMeshBuilder, whose quads come back through VertexHelperQuadSink.
 * Drawing, layout and hit tests ask get_overrideSprite for the sprite, while get_pixelsPerUnit
 * reads m_Sprite alone. IsRaycastLocationValid maps the other way, from screen point to rectangle
 * to sprite pixel to texture, and shares FitBordersToRect with the sliced and tiled meshes so that
 * the borders agree.
 */
#include "engine/ui/Image.h"
#include "engine/ui/AxisComponent.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/NuvraException.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/ui/PropertySetUtility.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
namespace
{
// Writes each quad into the vertex helper in one colour, two triangles per quad.
class VertexHelperQuadSink final : public ImageQuadSink
{
public:
    // The helper is borrowed, not owned: it must outlive the sink, which OnPopulateMesh keeps on
    // its stack for one build.
    VertexHelperQuadSink(VertexHelper* helper, Color32 color) : m_Helper(helper), m_Color(color) {}
    void Clear() override { m_Helper->Clear(); }
    void AddQuad(const Vector3* positions, const Vector3* uvs) override
    {
        // Read before the vertices are added, so that the indices point at this quad: with 8
        // vertices present the triangles are 8, 9, 10 and 10, 11, 8.
        const int32_t start = m_Helper->vertexCount();
        for (int i = 0; i < 4; ++i)
            m_Helper->AddVertex(positions[i], m_Color, Vector2{uvs[i].x, uvs[i].y});
        m_Helper->AddTriangle(start, start + 1, start + 2);
        m_Helper->AddTriangle(start + 2, start + 3, start);
    }

private:
    VertexHelper* m_Helper;
    Color32 m_Color;
};

// The index runs left, bottom, right, top, so an axis (0 or 1) gives its low side and axis + 2 the
// opposite, high side.
float SideOf(const Vector4& v, int index)
{
    switch (index)
    {
    case 0: return v.x;
    case 1: return v.y;
    case 2: return v.z;
    default: return v.w;
    }
}

} // namespace

Image::Image()
{
    // Selects the vertex-helper path, the form of OnPopulateMesh that this class overrides.
    set_useLegacyMeshGeneration(false);
}

void Image::set_sprite(Sprite* value)
{
    if (PropertySetUtility::SetReference(m_Sprite, value))
        SetAllDirty();
}

Sprite* Image::get_overrideSprite() const
{
    // The result can still be null or a destroyed sprite when neither is alive, so callers test it
    // again before use.
    return Object::op_Implicit(m_OverrideSprite) ? m_OverrideSprite : m_Sprite;
}

void Image::set_overrideSprite(Sprite* value)
{
    if (PropertySetUtility::SetReference(m_OverrideSprite, value))
        SetAllDirty();
}

void Image::set_type(ImageType value)
{
    if (PropertySetUtility::SetValue(m_Type, value))
        SetVerticesDirty();
}

void Image::set_preserveAspect(bool value)
{
    if (PropertySetUtility::SetValue(m_PreserveAspect, value))
        SetVerticesDirty();
}

void Image::set_fillCenter(bool value)
{
    if (PropertySetUtility::SetValue(m_FillCenter, value))
        SetVerticesDirty();
}

void Image::set_fillMethod(FillMethod value)
{
    // An equal method returns here and keeps the origin. Callers that change both must set the
    // method first, or the reset below discards their origin.
    if (!PropertySetUtility::SetValue(m_FillMethod, value))
        return;
    SetVerticesDirty();
    m_FillOrigin = 0;
}

void Image::set_fillAmount(float value)
{
    // Because the clamped value is compared, setting 1.5 on a full image changes nothing and
    // dirties nothing.
    if (PropertySetUtility::SetValue(m_FillAmount, Mathf::Clamp01(value)))
        SetVerticesDirty();
}

void Image::set_fillClockwise(bool value)
{
    if (PropertySetUtility::SetValue(m_FillClockwise, value))
        SetVerticesDirty();
}

void Image::set_fillOrigin(int32_t value)
{
    if (PropertySetUtility::SetValue(m_FillOrigin, value))
        SetVerticesDirty();
}

bool Image::get_hasBorder() const
{
    Sprite* sprite = get_overrideSprite();
    if (!Object::op_Implicit(sprite))
        return false;
    const Vector4 b = sprite->get_border();
    // The squared length is enough to tell zero from non-zero, so no root is taken.
    return b.x * b.x + b.y * b.y + b.z * b.z + b.w * b.w > 0.0f;
}

float Image::get_pixelsPerUnit()
{
    const float spritePixels = Object::op_Implicit(m_Sprite) ? m_Sprite->get_pixelsPerUnit() : 100.0f;
    Canvas* canvas = get_canvas();
    const float reference = Object::op_Implicit(canvas) ? canvas->get_referencePixelsPerUnit() : 100.0f;
    // This is sprite pixels per canvas unit: 200 over a reference of 100 gives 2, so a 64 pixel
    // sprite measures 32 units.
    return spritePixels / reference;
}

Texture* Image::get_mainTexture()
{
    Sprite* sprite = get_overrideSprite();
    // A live sprite decides alone: its texture is returned as it is, with no fall back to the
    // material.
    if (Object::op_Implicit(sprite))
        return sprite->get_texture();
    Material* material = get_material();
    if (Object::op_Implicit(material))
    {
        // Property ids last for the process: the name is looked up once.
        static const int32_t mainTextureId = Shader::PropertyToID(System::String::NewUtf8("_MainTex"));
        Texture* texture = material->GetTexture(mainTextureId);
        if (Object::op_Implicit(texture))
            return texture;
    }
    return s_WhiteTexture;
}

void Image::SetNativeSize()
{
    Sprite* sprite = get_overrideSprite();
    if (!Object::op_Implicit(sprite))
        return;
    const Rect r = sprite->get_rect();
    const float ppu = get_pixelsPerUnit();
    RectTransform* rect = get_rectTransform();
    // With both anchors at one point, sizeDelta is the size itself and not a difference from the
    // anchored span. A 128 by 64 pixel sprite at ratio 2 then becomes 64 by 32.
    rect->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(Vector2{r.width / ppu, r.height / ppu});
    SetAllDirty();
}

// Copies what the mesh needs into a plain struct, so that ImageMeshBuilder works without touching
// a Sprite. Without a live sprite the struct keeps its defaults.
ImageSpriteInfo Image::DescribeSprite(Sprite* sprite) const
{
    ImageSpriteInfo info;
    if (!Object::op_Implicit(sprite))
        return info;
    info.present = true;
    const Rect r = sprite->get_rect();
    info.size = Vector2{r.width, r.height};
    info.border = sprite->get_border();
    info.padding = Sprites::DataUtility::GetPadding(sprite);
    info.outerUV = Sprites::DataUtility::GetOuterUV(sprite);
    info.innerUV = Sprites::DataUtility::GetInnerUV(sprite);
    return info;
}

void Image::OnPopulateMesh(VertexHelper* vertexHelper)
{
    Sprite* sprite = get_overrideSprite();
    if (!Object::op_Implicit(sprite))
    {
        // The base class draws the plain rectangle; the image type and fill settings have no
        // effect on it.
        Graphic::OnPopulateMesh(vertexHelper);
        return;
    }
    ImageMeshSettings settings;
    settings.type = m_Type;
    settings.preserveAspect = m_PreserveAspect;
    settings.fillCenter = m_FillCenter;
    settings.fillMethod = m_FillMethod;
    settings.fillAmount = m_FillAmount;
    settings.fillClockwise = m_FillClockwise;
    settings.fillOrigin = m_FillOrigin;
    VertexHelperQuadSink sink(vertexHelper, Color32::FromColor(m_Color));
    // Every builder clears; a type outside the four leaves nothing drawn rather than a stale mesh.
    vertexHelper->Clear();
    ImageMeshBuilder::Build(sink, settings, DescribeSprite(sprite), GetPixelAdjustedRect(),
                            get_rectTransform()->get_pivot(), get_pixelsPerUnit());
}

void Image::OnAfterDeserialize()
{
    // Linear fills know origins 0 and 1, radial ones 0 to 3. A loaded origin of 2 is reset for
    // Horizontal but kept for Radial90.
    const bool linear = m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical;
    if (m_FillOrigin < 0 || (m_FillOrigin > 1 && linear) || m_FillOrigin > 3)
        m_FillOrigin = 0;
    m_FillAmount = Mathf::Clamp01(m_FillAmount);
}

float Image::get_preferredWidth()
{
    Sprite* sprite = get_overrideSprite();
    if (!Object::op_Implicit(sprite))
        return 0.0f;
    // Sliced and tiled images can shrink to the sprite's least size, so they ask for that; the
    // other types ask for the full sprite width.
    const float width = m_Type == ImageType::Sliced || m_Type == ImageType::Tiled
                            ? Sprites::DataUtility::GetMinSize(sprite).x
                            : sprite->get_rect().width;
    return width / get_pixelsPerUnit();
}

float Image::get_preferredHeight()
{
    Sprite* sprite = get_overrideSprite();
    if (!Object::op_Implicit(sprite))
        return 0.0f;
    const float height = m_Type == ImageType::Sliced || m_Type == ImageType::Tiled
                             ? Sprites::DataUtility::GetMinSize(sprite).y
                             : sprite->get_rect().height;
    return height / get_pixelsPerUnit();
}

// Undoes the stretching, slicing or tiling of the mesh for one point. It needs a live displayed
// sprite, which the caller has tested, and works on its own copy of the point.
Vector2 Image::MapToSpritePixel(Vector2 local, Rect rect)
{
    Sprite* sprite = get_overrideSprite();
    const Rect s = sprite->get_rect();
    Vector2 spriteSize{s.width, s.height};
    Vector2 rectSize{rect.width, rect.height};
    // One scale covers the whole rectangle: in a 200 wide rectangle showing a 50 pixel sprite, x =
    // 100 maps to 25.
    if (m_Type == ImageType::Simple || m_Type == ImageType::Filled)
        return Vector2{local.x * s.width / rect.width, local.y * s.height / rect.height};
    const Vector4 border = sprite->get_border();
    const float ppu = get_pixelsPerUnit();
    const Vector4 fitted = ImageMeshBuilder::FitBordersToRect(
        Vector4{border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu}, rect);
    for (int axis = 0; axis < 2; ++axis)
    {
        // A reference into the point, so each assignment below updates the value that is returned.
        float& l = AxisComponent(local, axis);
        const float low = SideOf(fitted, axis);
        const float high = SideOf(fitted, axis + 2);
        const float size = AxisComponent(rectSize, axis);
        const float pixels = AxisComponent(spriteSize, axis);
        if (l <= low)
            continue;
        if (size - l <= high)
        {
            // Keeps the distance to the far edge: with size 200 and 64 pixels, 195 becomes 59,
            // still 5 short of the end.
            l -= size - pixels;
            continue;
        }
        const float borderLow = SideOf(border, axis);
        const float borderHigh = SideOf(border, axis + 2);
        if (m_Type == ImageType::Sliced)
        {
            // The stretched middle maps linearly between the borders. With borders of 8, size 200
            // and 64 pixels, 100 is halfway from 8 to 192 and lands on 32.
            const float t = Mathf::InverseLerp(low, size - high, l);
            l = Mathf::Lerp(borderLow, pixels - borderHigh, t);
        }
        else
        {
            // The middle repeats every tile: with the same numbers 100 - 8 = 92 wraps at 48 to 44,
            // and adding the border gives 52.
            l = Mathf::Repeat(l - low, pixels - borderLow - borderHigh) + borderLow;
        }
    }
    return local;
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera)
{
    // Tested first, so an image with the default threshold of 1 never reads its texture.
    if (m_AlphaHitTestThreshold >= 1.0f)
        return true;
    Sprite* sprite = get_overrideSprite();
    if (!Object::op_Implicit(sprite))
        return true;
    RectTransform* rectTransform = get_rectTransform();
    Vector2 local{0.0f, 0.0f};
    // When the point cannot be projected onto the rectangle's plane, the pivot point is tested in
    // its place.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform, screenPoint, eventCamera, local))
        local = Vector2{0.0f, 0.0f};
    const Rect rect = GetPixelAdjustedRect();
    const Vector2 pivot = rectTransform->get_pivot();
    // Moves the origin from the pivot to the lower-left corner: with pivot 0.5 and width 200, -100
    // becomes 0.
    local.x += pivot.x * rect.width;
    local.y += pivot.y * rect.height;
    local = MapToSpritePixel(local, rect);
    try
    {
        const Rect tr = sprite->get_textureRect();
        Texture2D* texture = sprite->get_texture();
        // A sprite without a texture has nothing to sample: the null reference propagates.
        if (!Object::op_Implicit(texture))
            Runtime::ThrowNullReference();
        // Goes from sprite pixel to texture fraction. For a texture rectangle at 32, 64 wide, in a
        // 256 wide texture, pixel 16 gives 48 / 256 = 0.1875.
        const float u =
            Mathf::Lerp(tr.x, tr.x + tr.width, local.x / tr.width) / float(texture->get_width());
        const float v =
            Mathf::Lerp(tr.y, tr.y + tr.height, local.y / tr.height) / float(texture->get_height());
        return texture->GetPixelBilinear(u, v).a >= m_AlphaHitTestThreshold;
    }
    catch (NuvraException* exception)
    {
        System::String* message = System::String::Concat(
            System::String::NewUtf8("The image's alpha hit test could not read its sprite's texture: "),
            System::String::Concat(exception->GetMessage(),
                                   System::String::NewUtf8(" (the texture must be readable; the point is accepted)")));
        // Nothing remembers the failure, so each hit test that ends here logs again.
        Debug::LogError(message, this);
        return true;
    }
}

void Image::RegisterClass(Runtime::ClassBuilder<Image>& builder)
{
    builder.Implements<ISerializationCallbackReceiver>();
    builder.Implements<ILayoutInput>();
    builder.Implements<ICanvasRaycastFilter>();
    // The strings name the stored fields; a renamed field lists its former name, as here, so that
    // older data still finds it.
    internal::StoreField(builder, "m_Sprite", &Image::m_Sprite, {"m_Frame"});
    internal::StoreField(builder, "m_OverrideSprite", &Image::m_OverrideSprite);
    internal::StoreField(builder, "m_Type", &Image::m_Type);
    internal::StoreField(builder, "m_PreserveAspect", &Image::m_PreserveAspect);
    internal::StoreField(builder, "m_FillCenter", &Image::m_FillCenter);
    internal::StoreField(builder, "m_FillMethod", &Image::m_FillMethod);
    internal::StoreField(builder, "m_FillAmount", &Image::m_FillAmount);
    internal::StoreField(builder, "m_FillClockwise", &Image::m_FillClockwise);
    internal::StoreField(builder, "m_FillOrigin", &Image::m_FillOrigin);
    internal::StoreField(builder, "m_AlphaHitTestThreshold", &Image::m_AlphaHitTestThreshold);
    const uint16_t callback = Runtime::kMethodPublic | Runtime::kMethodVirtual;
    builder.Method<&Image::OnBeforeSerialize>("OnBeforeSerialize", callback);
    builder.Method<&Image::OnAfterDeserialize>("OnAfterDeserialize", callback);
}
} // namespace NuvraEngine::UI
