/*
 * Draws a texture, or a region of it, as a single quad. The setters compare first and mark dirty
 * only what the change touches; OnPopulateMesh then builds the quad with the region as its texture
 * coordinates. OnPopulateMesh and SetNativeSize both ask get_mainTexture, so they also work from a
 * fallback texture when no source is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/ui/VertexHelper.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
RawImage::RawImage()
{
    set_useLegacyMeshGeneration(false);
}

void RawImage::set_sourceTexture(Texture* texture)
{
    if (Object::op_Equality(m_SourceTexture, texture))
        return;
    m_SourceTexture = texture;
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::set_textureRegion(Rect region)
{
    if (region.x == m_TextureRegion.x && region.y == m_TextureRegion.y && region.width == m_TextureRegion.width &&
        region.height == m_TextureRegion.height)
        return;
    m_TextureRegion = region;
    // The region reaches only the texture coordinates of the vertices, so the material needs no
    // rebuild.
    SetVerticesDirty();
}

Texture* RawImage::get_mainTexture()
{
    // A destroyed source counts as missing here, and the search goes on to the material's texture
    // and then to the white one.
    if (Object::op_Implicit(m_SourceTexture))
        return m_SourceTexture;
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

void RawImage::SetNativeSize()
{
    Texture* texture = get_mainTexture();
    if (!Object::op_Implicit(texture))
        return;
    // A 256 by 128 texture with a region 0.5 wide and 1 high gives 128 by 128.
    const float width = float(Mathf::RoundToInt(float(texture->get_width()) * m_TextureRegion.width));
    const float height = float(Mathf::RoundToInt(float(texture->get_height()) * m_TextureRegion.height));
    RectTransform* rect = get_rectTransform();
    // With both anchors equal, sizeDelta is the size itself; with anchors apart it would be added
    // to the span between them.
    rect->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(Vector2{width, height});
}

void RawImage::OnPopulateMesh(VertexHelper* vertexHelper)
{
    Texture* texture = get_mainTexture();
    // Cleared before the texture test, so a missing texture leaves an empty mesh and not the
    // previous quad.
    vertexHelper->Clear();
    if (!Object::op_Implicit(texture))
        return;
    const Rect r = GetPixelAdjustedRect();
    const float xMin = r.x;
    const float yMin = r.y;
    const float xMax = r.x + r.width;
    const float yMax = r.y + r.height;
    const Rect& uv = m_TextureRegion;
    const Color32 color = Color32::FromColor(m_Color);
    // The order is bottom left, top left, top right, bottom right, each with the matching corner
    // of the region: x 0.25 and width 0.5 give u from 0.25 to 0.75.
    vertexHelper->AddVertex(Vector3{xMin, yMin, 0.0f}, color, Vector2{uv.xMin(), uv.yMin()});
    vertexHelper->AddVertex(Vector3{xMin, yMax, 0.0f}, color, Vector2{uv.xMin(), uv.yMax()});
    vertexHelper->AddVertex(Vector3{xMax, yMax, 0.0f}, color, Vector2{uv.xMax(), uv.yMax()});
    vertexHelper->AddVertex(Vector3{xMax, yMin, 0.0f}, color, Vector2{uv.xMax(), uv.yMin()});
    // The triangles share the diagonal from 0 to 2 and wind the same way; the indices depend on
    // the vertex order above.
    vertexHelper->AddTriangle(0, 1, 2);
    vertexHelper->AddTriangle(2, 3, 0);
}

void RawImage::RegisterClass(Runtime::ClassBuilder<RawImage>& builder)
{
    // The former name lets data stored as "m_Tex" still load into this field.
    builder.Field("m_SourceTexture", &RawImage::m_SourceTexture)
        .Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8("m_Tex")))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_TextureRegion", &RawImage::m_TextureRegion).Attribute(Runtime::New<SerializeField>());
}
} // namespace NuvraEngine::UI
