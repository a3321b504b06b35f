#include "engine/ui/imgui/GUIText.h"

#include "engine/ui/imgui/GUITexture.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/GradientTransfer.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Strings/UnicodeConversion.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshCache.h"

#include <cmath>
#include <vector>

namespace TextRenderingPrivate
{
namespace
{
Font* s_DefaultFont = nullptr;
Nuvra::Material* s_DefaultMaterial = nullptr;

// The built-in font and its material, looked up on first need and kept.
bool LoadDefaultFont()
{
    if (s_DefaultFont != nullptr && s_DefaultMaterial != nullptr && GetBuiltinFont() == s_DefaultFont)
        return true;
    s_DefaultFont = GetBuiltinFont();
    s_DefaultMaterial = nullptr;
    if (s_DefaultFont == nullptr)
    {
        NUVRA_WARNING_MSG("Couldn't load default font!");
        return false;
    }
    s_DefaultMaterial = s_DefaultFont->m_DefaultMaterial;
    if (s_DefaultMaterial == nullptr)
    {
        NUVRA_WARNING_MSG("Couldn't load default font material!");
        s_DefaultFont = nullptr;
        return false;
    }
    return true;
}

float PixelRound(float v)
{
    return std::floor(v + 0.5f);
}
} // namespace

GUIText::GUIText(MemLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}

GUIText::~GUIText() = default;

void GUIText::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GUIElement::kClassID, &GUIElement::RegisterClassRecord, "GUIText",
                          int32_t(sizeof(GUIText)), &ProduceObjectOfClass<GUIText>, false);
}

void RegisterGUITextClasses()
{
    RegisterClassCallback(GUILayer::kClassID, &GUILayer::RegisterClassRecord, &GUILayer::InitializeClass, nullptr,
                          &GUILayer::CleanupClass);
    RegisterClassCallback(GUIText::kClassID, &GUIText::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterGUITextureClass();
}

void GUIText::Reset()
{
    GUIElement::Reset();
    m_Anchor = 0;
    m_Alignment = 0;
    m_PixelCorrect = true;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelOffset = Vector2f(0.0f, 0.0f);
}

void GUIText::TransferFields(Transfer& transfer)
{
    GUIElement::TransferFields(transfer);
    transfer.SetVersion(3);
    TransferField(transfer, "m_Text", m_Text, 2048);
    TransferField(transfer, "m_Anchor", m_Anchor, 2048);
    TransferField(transfer, "m_Alignment", m_Alignment, 2048);
    TransferVector2f(transfer, "m_PixelOffset", m_PixelOffset, 0x200000);
    TransferField(transfer, "m_LineSpacing", m_LineSpacing);
    TransferField(transfer, "m_TabSize", m_TabSize);
    TransferPPtr(transfer, "m_Font", "PPtr<Font>", m_Font);
    TransferPPtr(transfer, "m_Material", "PPtr<Material>", m_Material);
    TransferField(transfer, "m_FontSize", m_FontSize);
    TransferField(transfer, "m_FontStyle", m_FontStyle);
    TransferColorRGBA32(transfer, "m_Color", m_Color);
    TransferField(transfer, "m_PixelCorrect", m_PixelCorrect);
    TransferField(transfer, "m_RichText", m_RichText);
}

void GUIText::GetFontAndMaterial(Font*& font, Nuvra::Material*& material)
{
    font = PPtr<Font>(m_Font).Get();
    material = PPtr<Nuvra::Material>(m_Material).Get();
    if (font != nullptr && material == nullptr)
        material = font->m_DefaultMaterial;
    if (font == nullptr || material == nullptr)
    {
        if (!LoadDefaultFont())
        {
            font = nullptr;
            material = nullptr;
            return;
        }
        if (font == nullptr)
            font = s_DefaultFont;
        if (material == nullptr)
            material = s_DefaultMaterial;
    }
}

TextMeshCacheEntry* GUIText::GetEntry(Font* font)
{
    std::vector<uint16_t> text(m_Text.size() + 1);
    int length = 0;
    if (!ConvertUTF8toUTF16(m_Text.c_str(), int(m_Text.size()), text.data(), &length))
        length = 0;
    TextMeshSettings settings;
    settings.anchor = m_Anchor;
    settings.alignment = m_Alignment;
    settings.richText = m_RichText;
    settings.pixelCorrect = m_PixelCorrect;
    settings.color = m_Color;
    settings.fontSize = m_FontSize;
    settings.tabSize = m_TabSize;
    settings.lineSpacing = m_LineSpacing;
    settings.fontStyle = m_FontStyle;
    return GetCachedTextMesh(text.data(), length, font, settings);
}

void GUIText::Draw(const Rectf& cameraRect)
{
    if (m_Text.empty())
        return;
    Font* font = nullptr;
    Nuvra::Material* material = nullptr;
    GetFontAndMaterial(font, material);
    if (font == nullptr || material == nullptr)
        return;
    TextMeshCacheEntry* entry = GetEntry(font);
    if (entry == nullptr || entry->mesh == nullptr || entry->mesh->GetVertexCount() == 0)
        return;
    const float w = entry->width, h = entry->height;
    const Vector2f origin = GetTextOriginInRect(*entry, Rectf(0.0f, 0.0f, -w, 2.0f * h));
    float ax = origin.x;
    if (m_Alignment == 1)
        ax += m_PixelCorrect ? PixelRound(w * 0.5f) : w * 0.5f;
    else if (m_Alignment == 2)
        ax += w;
    const Vector3f pos = GetTransform().GetPosition();

    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f world = device.GetWorldMatrix();
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f projection = device.GetProjectionMatrix();
    Matrix4x4f ortho, matrix, identity;
    identity.SetIdentity();
    if (m_PixelCorrect)
    {
        ortho.SetOrtho(0.0f, cameraRect.width, 0.0f, cameraRect.height, -1.0f, 100.0f);
        const float px = PixelRound(pos.x * cameraRect.width + m_PixelOffset.x);
        const float py = PixelRound(pos.y * cameraRect.height + m_PixelOffset.y);
        matrix.SetTranslate(Vector3f(px, py, 0.0f));
        matrix.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        matrix.Translate(Vector3f(ax, -origin.y, 0.0f));
    }
    else
    {
        ortho.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        const float k = font->m_PixelScale * 0.05f;
        const Vector3f scale = GetTransform().GetWorldScaleLossy();
        const float sx = scale.x * k, sy = -(scale.y * k);
        matrix.SetTranslate(Vector3f(pos.x + ax * sx, pos.y - origin.y * sy, 0.0f));
        matrix.Scale(Vector3f(sx, sy, 1.0f));
    }
    device.SetProjectionMatrix(ortho);
    device.SetWorldMatrix(identity);
    device.SetViewMatrix(matrix);
    DrawMeshWithEveryPass(*material, *entry->mesh);
    device.SetWorldMatrix(world);
    device.SetViewMatrix(view);
    device.SetProjectionMatrix(projection);
}

Rectf GUIText::GetScreenRect()
{
    if (m_Text.empty())
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    Font* font = nullptr;
    Nuvra::Material* material = nullptr;
    GetFontAndMaterial(font, material);
    TextMeshCacheEntry* entry = font != nullptr ? GetEntry(font) : nullptr;
    if (entry == nullptr)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const float w = entry->width, h = entry->height;
    const Vector2f origin = GetTextOriginInRect(*entry, Rectf(0.0f, 0.0f, -w, 2.0f * h));
    ScreenManager* screen = GetScreenManagerPtr();
    const float sw = screen != nullptr ? float(screen->GetWidth()) : 0.0f;
    const float sh = screen != nullptr ? float(screen->GetHeight()) : 0.0f;
    const Vector3f pos = GetTransform().GetPosition();
    if (m_PixelCorrect)
        return Rectf(origin.x + PixelRound(pos.x * sw + m_PixelOffset.x),
                     origin.y + PixelRound(pos.y * sh + m_PixelOffset.y) - h, w, h);
    const float k = font->m_PixelScale * 0.05f;
    const Vector3f scale = GetTransform().GetWorldScaleLossy();
    const float sx = scale.x * k, sy = -(scale.y * k);
    Rectf rect((pos.x + origin.x * sx) * sw, (pos.y - origin.y * sy) * sh, w * sx * sw, h * sy * sh);
    if (rect.height < 0.0f)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}
} // namespace TextRenderingPrivate
