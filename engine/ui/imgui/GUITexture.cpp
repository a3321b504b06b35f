#include "engine/ui/imgui/GUITexture.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/ColorTransfer.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/Texture.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "engine/ui/imgui/GUI.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kGUITextureHideFlags = 61;
constexpr const char* kGUITextureShaderName = "Internal-GUITexture.shader";

int32_t gGUITextureMaterialID = 0;

int32_t MainTexID()
{
    static const int32_t id = ShaderPropertyName::NameToID("_MainTex");
    return id;
}

// The "_MainTex" scale of a texture whose device image is padded beyond its data (1 otherwise).
void ApplyTextureScale(Nuvra::Material& material, Nuvra::Texture& texture)
{
    const int dataW = texture.GetDataWidth(), dataH = texture.GetDataHeight();
    const int deviceW = texture.GetDeviceWidth(), deviceH = texture.GetDeviceHeight();
    const float u = deviceW >= 1 && deviceW != dataW ? float(dataW) / float(deviceW) : 1.0f;
    const float v = deviceH >= 1 && deviceH != dataH ? float(dataH) / float(deviceH) : 1.0f;
    material.SetTexture(MainTexID(), &texture);
    material.SetTextureScale(MainTexID(), u, v);
    material.SetTextureOffset(MainTexID(), 0.0f, 0.0f);
}

void AppendNineSliceIndices(std::vector<uint16_t>& indices)
{
    for (uint16_t r = 0; r < 3; ++r)
        for (uint16_t c = 0; c < 3; ++c)
        {
            const uint16_t k = uint16_t(4 * r + c);
            indices.insert(indices.end(), {k, uint16_t(k + 4), uint16_t(k + 1), uint16_t(k + 1), uint16_t(k + 4),
                                           uint16_t(k + 5)});
        }
}

void AppendGrid(const float xs[4], const float us[4], const float ys[4], const float vs[4], ColorRGBA32 color,
                GUITextureGeometry& out)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out.vertices.push_back(GUITextureVertex{xs[column], ys[row], 0.0f, color, us[column], vs[row]});
    AppendNineSliceIndices(out.indices);
}

int ActiveSubShader(const Nuvra::Material& material)
{
    Shader* shader = material.GetShader();
    return shader != nullptr && shader->GetRuntimeShader() != nullptr ? shader->GetRuntimeShader()->GetActiveSubShaderIndex()
                                                                      : 0;
}

// Every pass of the material over the geometry, as triangles of the immediate mode.
void DrawGeometry(Nuvra::Material& material, const GUITextureGeometry& geometry)
{
    GfxDevice& device = GetGfxDevice();
    const int subShader = ActiveSubShader(material);
    for (int pass = 0; pass < material.GetPassCount(); ++pass)
    {
        const ChannelMap* channels = material.SetPass(pass, GetGlobalShaderState(), subShader);
        if (channels == nullptr)
            continue;
        device.ImmediateBegin(kPrimitiveTriangles, channels);
        for (uint16_t index : geometry.indices)
        {
            const GUITextureVertex& v = geometry.vertices[index];
            device.ImmediateColor(v.color.r / 255.0f, v.color.g / 255.0f, v.color.b / 255.0f, v.color.a / 255.0f);
            device.ImmediateTexCoord(0, v.u, v.v, 0.0f);
            device.ImmediateVertex(v.x, v.y, v.z);
        }
        device.ImmediateEnd();
    }
}

uint8_t ColorByte(float c)
{
    return uint8_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

void DrawMeshWithEveryPass(Nuvra::Material& material, Mesh& mesh)
{
    const int subShader = ActiveSubShader(material);
    for (int pass = 0; pass < material.GetPassCount(); ++pass)
        if (const ChannelMap* channels = material.SetPass(pass, GetGlobalShaderState(), subShader))
            DrawUtil::DrawMesh(*channels, mesh, 0, nullptr);
}

float RoundGUIPixel(float v)
{
    return std::floor(v + 0.5f);
}

void BuildGUITextureGeometry(const Rectf& rect, const Rectf& source, int left, int right, int top, int bottom,
                             float textureWidth, float textureHeight, ColorRGBA32 color, GUITextureGeometry& out)
{
    out.vertices.clear();
    out.indices.clear();
    const float texW = textureWidth > 0.0f ? textureWidth : 1.0f;
    const float texH = textureHeight > 0.0f ? textureHeight : 1.0f;
    const float x0 = RoundGUIPixel(rect.x), x3 = RoundGUIPixel(rect.x + rect.width);
    const float yTop = RoundGUIPixel(rect.y), yBottom = RoundGUIPixel(rect.y + rect.height);
    const float sxMax = source.x + source.width, syMax = source.y + source.height;
    if (left == 0 && right == 0 && top == 0 && bottom == 0)
    {
        out.vertices = {GUITextureVertex{x0, yBottom, 0.0f, color, source.x, source.y},
                        GUITextureVertex{x3, yBottom, 0.0f, color, sxMax, source.y},
                        GUITextureVertex{x0, yTop, 0.0f, color, source.x, syMax},
                        GUITextureVertex{x3, yTop, 0.0f, color, sxMax, syMax}};
        out.indices = {0, 2, 1, 1, 2, 3};
        return;
    }
    const float xs[4] = {x0, x0 + float(left), x3 - float(right), x3};
    const float us[4] = {source.x, source.x + float(left) / texW, sxMax - float(right) / texW, sxMax};
    const float ys[4] = {yBottom, yBottom - float(bottom), yTop + float(top), yTop};
    const float vs[4] = {source.y, source.y + float(bottom) / texH, syMax - float(top) / texH, syMax};
    AppendGrid(xs, us, ys, vs, color, out);
}

Nuvra::Material* GetGUITextureMaterial()
{
    if (gGUITextureMaterialID != 0)
        if (auto* material = dynamic_cast<Nuvra::Material*>(Nuvra::Object::IDToPointer(gGUITextureMaterialID)))
            return material;
    gGUITextureMaterialID = 0;
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    if (!resources.IsReady() || resources.GetResourceInstanceID(Shader::kClassID, kGUITextureShaderName) == 0)
        return nullptr;
    auto* shader = dynamic_cast<Shader*>(resources.GetResource(Shader::kClassID, kGUITextureShaderName));
    if (shader == nullptr)
        return nullptr;
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, kGUITextureHideFlags);
    gGUITextureMaterialID = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

void DrawGUITexture(const Rectf& rect, Nuvra::Texture* texture, const Rectf& source, int left, int right, int top,
                    int bottom, ColorRGBA32 color, Nuvra::Material* material)
{
    Nuvra::Material* shared = GetGUITextureMaterial();
    if (texture == nullptr)
    {
        NUVRA_ERROR_MSG("DrawGUITexture: texture is null");
        return;
    }
    Nuvra::Material* used = material != nullptr ? material : shared;
    if (used == nullptr || !IsGfxDeviceCreated())
        return;
    GUITextureGeometry geometry;
    BuildGUITextureGeometry(rect, source, left, right, top, bottom, float(texture->GetDataWidth()),
                            float(texture->GetDataHeight()), color, geometry);
    ApplyTextureScale(*used, *texture);
    DrawGeometry(*used, geometry);
}

void DrawGUITexture(const Rectf& rect, Nuvra::Texture* texture, int left, int right, int top, int bottom,
                    ColorRGBA32 color, Nuvra::Material* material)
{
    DrawGUITexture(rect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), left, right, top, bottom, color, material);
}

void DrawGUITexture(const Rectf& rect, Nuvra::Texture* texture, ColorRGBA32 color, Nuvra::Material* material)
{
    DrawGUITexture(rect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), 0, 0, 0, 0, color, material);
}

GUITexture::GUITexture(MemLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}

GUITexture::~GUITexture()
{
    if (m_Sheet != 0)
        DestroySingleObject(Nuvra::Object::IDToPointer(m_Sheet));
}

void GUITexture::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GUIElement::kClassID, &GUIElement::RegisterClassRecord, "GUITexture",
                          int32_t(sizeof(GUITexture)), &ProduceObjectOfClass<GUITexture>, false);
}

void GUITexture::CleanupClass()
{
    gGUITextureMaterialID = 0;
}

void RegisterGUITextureClass()
{
    RegisterClassCallback(GUITexture::kClassID, &GUITexture::RegisterClassRecord, nullptr, nullptr,
                          &GUITexture::CleanupClass);
}

void GUITexture::Reset()
{
    GUIElement::Reset();
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_PixelInset = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

void GUITexture::OnAfterLoad(int mode)
{
    GUIElement::OnAfterLoad(mode);
    RebuildSheet();
}

void GUITexture::TransferFields(Transfer& transfer)
{
    GUIElement::TransferFields(transfer);
    TransferPPtr(transfer, "m_Texture", "PPtr<Texture>", m_Texture, 2048);
    TransferColorRGBAf(transfer, "m_Color", m_Color, 2048);
    TransferRectf(transfer, "m_PixelInset", m_PixelInset);
    TransferField(transfer, "m_LeftBorder", m_LeftBorder);
    TransferField(transfer, "m_RightBorder", m_RightBorder);
    TransferField(transfer, "m_TopBorder", m_TopBorder);
    TransferField(transfer, "m_BottomBorder", m_BottomBorder);
}

Nuvra::Texture* GUITexture::GetTexture() const
{
    return m_Texture != 0 ? dynamic_cast<Nuvra::Texture*>(Nuvra::Object::IDToPointer(m_Texture)) : nullptr;
}

void GUITexture::SetTexture(Nuvra::Texture* texture)
{
    m_Texture = texture != nullptr ? texture->GetInstanceID() : 0;
    RebuildSheet();
}

Nuvra::Material* GUITexture::GetSheetMaterial() const
{
    return m_Sheet != 0 ? dynamic_cast<Nuvra::Material*>(Nuvra::Object::IDToPointer(m_Sheet)) : nullptr;
}

void GUITexture::RebuildSheet()
{
    Nuvra::Material* shared = GetGUITextureMaterial();
    Nuvra::Texture* texture = GetTexture();
    if (texture == nullptr || shared == nullptr)
        return;
    if (m_Sheet != 0)
        DestroySingleObject(Nuvra::Object::IDToPointer(m_Sheet));
    Nuvra::Material* sheet = Nuvra::Material::CreateMaterialCopy(*shared, kGUITextureHideFlags);
    m_Sheet = sheet != nullptr ? sheet->GetInstanceID() : 0;
    if (sheet != nullptr)
        ApplyTextureScale(*sheet, *texture);
}

Rectf GUITexture::GetScreenRect(const Rectf& cameraRect) const
{
    const Nuvra::GameObject* gameObject = GetGameObjectPtr();
    const Nuvra::Transform* transform = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(0.0f, 0.0f, 0.0f);
    const Rectf& inset = m_PixelInset;
    const float left = inset.x + cameraRect.width * (p.x - s.x / 2.0f);
    const float bottom = inset.y + cameraRect.height * (p.y - s.y / 2.0f);
    const float width = cameraRect.width * (p.x + s.x / 2.0f) + inset.x + inset.width - left;
    const float height = cameraRect.height * (p.y + s.y / 2.0f) + inset.y + inset.height - bottom;
    return Rectf(left, bottom, width, height);
}

Rectf GUITexture::GetScreenRect()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    const float w = screen != nullptr ? float(screen->GetWidth()) : 0.0f;
    const float h = screen != nullptr ? float(screen->GetHeight()) : 0.0f;
    return GetScreenRect(Rectf(0.0f, 0.0f, w, h));
}

void GUITexture::BuildMesh(const Rectf& cameraRect, GUITextureGeometry& out) const
{
    out.vertices.clear();
    out.indices.clear();
    const Rectf r = GetScreenRect(cameraRect);
    Nuvra::Texture* texture = GetTexture();
    const float texW = texture != nullptr && texture->GetDataWidth() > 0 ? float(texture->GetDataWidth()) : 1.0f;
    const float texH = texture != nullptr && texture->GetDataHeight() > 0 ? float(texture->GetDataHeight()) : 1.0f;
    const float x0 = RoundGUIPixel(r.x), x3 = RoundGUIPixel(r.x + r.width);
    const float y0 = RoundGUIPixel(r.y), y3 = RoundGUIPixel(r.y + r.height);
    const float xs[4] = {x0, x0 + float(m_LeftBorder), x3 - float(m_RightBorder), x3};
    const float us[4] = {0.0f, float(m_LeftBorder) / texW, 1.0f - float(m_RightBorder) / texW, 1.0f};
    const float ys[4] = {y0, y0 + float(m_BottomBorder), y3 - float(m_TopBorder), y3};
    const float vs[4] = {0.0f, float(m_BottomBorder) / texH, 1.0f - float(m_TopBorder) / texH, 1.0f};
    const ColorRGBA32 color(ColorByte(m_Color.r), ColorByte(m_Color.g), ColorByte(m_Color.b), ColorByte(m_Color.a));
    AppendGrid(xs, us, ys, vs, color, out);
}

void GUITexture::Draw(const Rectf& cameraRect)
{
    Nuvra::Texture* texture = GetTexture();
    if (texture == nullptr || !IsGfxDeviceCreated())
        return;
    const int mipLimit = 0;
    if (texture->GetDataWidth() != m_CachedWidth || texture->GetDataHeight() != m_CachedHeight ||
        mipLimit != m_CachedMipLimit)
    {
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
        m_CachedMipLimit = mipLimit;
        RebuildSheet();
    }
    Nuvra::Material* sheet = GetSheetMaterial();
    if (sheet == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    SavedDeviceMatrices saved(device);
    LoadPixelMatrix(Rectf(0.0f, 0.0f, cameraRect.width, cameraRect.height), device, true, false);
    GUITextureGeometry geometry;
    BuildMesh(cameraRect, geometry);
    DrawGeometry(*sheet, geometry);
}

namespace
{
template <class T>
T* NativeOf(ScriptingObjectPtr wrapper)
{
    if (wrapper == nullptr)
        return nullptr;
    const int32_t id = GetInstanceIDFromScriptingWrapper(wrapper);
    return id != 0 ? dynamic_cast<T*>(Nuvra::Object::IDToPointer(id)) : nullptr;
}

void GraphicsDrawTexture(NuvraEngine::InternalDrawTextureArguments* arguments)
{
    if (arguments == nullptr)
        return;
    const NuvraEngine::Rect& r = arguments->screenRect;
    const NuvraEngine::Rect& s = arguments->sourceRect;
    const NuvraEngine::Color32& c = arguments->color;
    DrawGUITexture(Rectf(r.x, r.y, r.width, r.height),
                   NativeOf<Nuvra::Texture>(reinterpret_cast<ScriptingObjectPtr>(arguments->texture)),
                   Rectf(s.x, s.y, s.width, s.height), arguments->leftBorder, arguments->rightBorder,
                   arguments->topBorder, arguments->bottomBorder, ColorRGBA32(c.r, c.g, c.b, c.a),
                   NativeOf<Nuvra::Material>(reinterpret_cast<ScriptingObjectPtr>(arguments->mat)));
}
} // namespace

void RegisterGUITextureInternalCalls()
{
    RegisterInternalCall("NuvraEngine.Graphics::DrawTexture", reinterpret_cast<const void*>(&GraphicsDrawTexture));
}
