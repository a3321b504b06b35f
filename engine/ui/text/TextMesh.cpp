/*
 * Converts a component's UTF-8 string to UTF-16, asks the text mesh cache for the matching layout
 * and copies that layout's mesh, scaled and moved by the anchor, into a mesh the component owns.
 * Loading on an active object first connects the renderer and its material, then fills the mesh,
 * while adding the component just connects them. The mesh pointer is kept beside an instance ID,
 * and the two are compared before the pointer is reused or destroyed. A refresh empties the cache
 * first and then repeats the fill for each component found.
 */
#include "engine/ui/text/TextMesh.h"

#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Math/GradientTransfer.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Strings/UnicodeConversion.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshCache.h"

#include <vector>

namespace TextRenderingPrivate
{
namespace
{
void HandleTextMeshAdded(Nuvra::Object* receiver, int32_t, MessageData&)
{
    static_cast<TextMesh*>(static_cast<Nuvra::Component*>(receiver))->SetupMeshRenderer();
}

MeshRenderer* FindMeshRenderer(const Nuvra::Component& component)
{
    Nuvra::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponentExact<MeshRenderer>() : nullptr;
}
} // namespace

TextMesh::TextMesh(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}

TextMesh::~TextMesh() = default;

void TextMesh::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord, "TextMesh",
                          int32_t(sizeof(TextMesh)), &ProduceObjectOfClass<TextMesh>, false);
}

void TextMesh::InitializeClass()
{
    RegisterMessage(kClassID, kOnDidAddComponent, &HandleTextMeshAdded, kOnDidAddComponent.parameterType);
}

// Text, font, font size, font style, color and the rich text flag are not touched here and keep
// their current values.
void TextMesh::Reset()
{
    Component::Reset();
    m_OffsetZ = 0.0f;
    m_CharacterSize = 1.0f;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
}

void TextMesh::CleanupBeforeDestroy()
{
    // The mesh may already have been destroyed elsewhere, leaving a dangling pointer. Looking up
    // the ID compares the pointer without dereferencing it, so a mesh that is gone is not
    // destroyed twice.
    if (m_Mesh != nullptr && Nuvra::Object::IDToPointer(m_MeshID) == m_Mesh)
        DestroyObjectHighLevel(m_Mesh, true);
    m_Mesh = nullptr;
    m_MeshID = 0;
    Component::CleanupBeforeDestroy();
}

void TextMesh::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    Nuvra::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
    {
        // SetupMeshRenderer is needed as well because it fills the empty material slot, which
        // ApplyToMesh does not do.
        SetupMeshRenderer();
        ApplyToMesh();
    }
}

void TextMesh::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    transfer.SetVersion(3);
    TransferField(transfer, "m_Text", m_Text);
    TransferField(transfer, "m_OffsetZ", m_OffsetZ);
    TransferField(transfer, "m_CharacterSize", m_CharacterSize);
    TransferField(transfer, "m_LineSpacing", m_LineSpacing);
    TransferField(transfer, "m_Anchor", m_Anchor);
    TransferField(transfer, "m_Alignment", m_Alignment);
    TransferField(transfer, "m_TabSize", m_TabSize);
    TransferField(transfer, "m_FontSize", m_FontSize);
    TransferField(transfer, "m_FontStyle", m_FontStyle);
    TransferField(transfer, "m_RichText", m_RichText);
    if (!AlignInPlace(transfer))
        transfer.Align();
    TransferPPtr(transfer, "m_Font", "PPtr<Font>", m_Font);
    TransferColorRGBA32(transfer, "m_Color", m_Color);
}

Mesh* TextMesh::GetMesh()
{
    // A mesh created again has a new instance ID, so callers must hand the ID to the renderer
    // again after this.
    if (m_Mesh == nullptr || Nuvra::Object::IDToPointer(m_MeshID) != m_Mesh)
    {
        m_Mesh = CreateHiddenTextMesh();
        m_MeshID = m_Mesh != nullptr ? m_Mesh->GetInstanceID() : 0;
    }
    return m_Mesh;
}

Font* TextMesh::GetFont() const
{
    if (Font* font = PPtr<Font>(m_Font).Get())
        return font;
    return GetBuiltinFont();
}

void TextMesh::SetupMeshRenderer()
{
    Nuvra::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    MeshRenderer* renderer = gameObject->QueryComponentExact<MeshRenderer>();
    if (renderer == nullptr)
        return;
    Mesh* mesh = GetMesh();
    renderer->SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
    // A slot whose material ID no longer resolves counts as empty, while a live material is left
    // alone.
    if (renderer->GetMaterialCount() > 0 && PPtr<Nuvra::Material>(renderer->GetMaterial(0)).Get() == nullptr)
        if (Font* font = GetFont())
            renderer->SetMaterial(font->m_DefaultMaterial.GetInstanceID(), 0);
}

void TextMesh::ApplyToMesh()
{
    Mesh* mesh = GetMesh();
    Font* font = GetFont();
    if (mesh == nullptr || font == nullptr)
        return;
    // UTF-16 never needs more units than UTF-8 needs bytes, so the byte count is enough room. The
    // extra element keeps data() valid for an empty string.
    std::vector<uint16_t> text(m_Text.size() + 1);
    int length = 0;
    if (!ConvertUTF8toUTF16(m_Text.c_str(), int(m_Text.size()), text.data(), &length))
        length = 0;

    TextMeshSettings settings;
    settings.anchor = m_Anchor;
    settings.alignment = m_Alignment;
    settings.richText = m_RichText;
    settings.pixelCorrect = false;
    settings.color = m_Color;
    settings.fontSize = m_FontSize;
    settings.tabSize = m_TabSize;
    settings.lineSpacing = m_LineSpacing;
    settings.fontStyle = m_FontStyle;
    TextMeshCacheEntry* entry = GetCachedTextMesh(text.data(), length, font, settings);
    if (entry == nullptr || entry->mesh == nullptr)
        return;

    const float w = entry->width, h = entry->height;
    // The negative width moves the block left and the doubled height centres it once y is flipped.
    // With w 100, h 20 and anchor 4, x is -50 and y is (40 - 20) / 2 = 10, so the flipped text
    // runs from 10 down to -10.
    const Vector2f origin = GetTextOriginInRect(*entry, Rectf(0.0f, 0.0f, -w, 2.0f * h));
    float ax = origin.x;
    // The layout puts centred lines around x = 0 and right-aligned lines to its left. Adding half
    // or all of the width brings the block's left edge back to the origin.
    if (m_Alignment == 1)
        ax += w * 0.5f;
    else if (m_Alignment == 2)
        ax += w;
    const float s = m_CharacterSize * font->m_PixelScale;
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(ax * s, origin.y * s, m_OffsetZ));
    matrix.Scale(Vector3f(s, -s, s));
    // A copy is needed because the cache may evict its entry, and because components with
    // different scales can share one entry.
    mesh->AssignTransformedCopy(*entry->mesh, matrix);
    mesh->SetBounds(TransformAABB(entry->mesh->GetBounds(), matrix));
    if (MeshRenderer* renderer = FindMeshRenderer(*this))
        renderer->SetSharedMesh(mesh->GetInstanceID());
}

void RefreshTextMeshes()
{
    // The flush must come first, or ApplyToMesh would find the old entries, whose texture
    // coordinates predate the refresh, by an exact match.
    FlushTextMeshCache();
    DynamicArray<Nuvra::Object*> meshes(kMemTempAlloc);
    FindObjectsOfClass(TextMesh::kClassID, meshes, false);
    for (Nuvra::Object* object : meshes)
        static_cast<TextMesh*>(object)->ApplyToMesh();
}
} // namespace TextRenderingPrivate
