// `TextRenderingPrivate::TextMesh` (class 102 "TextMesh", base Component): shows a string as
// scene geometry. It owns a hidden mesh that it fills from the text mesh cache whenever it is
// applied (scaled by its character size and the font's pixel scale, y flipped so that the first
// line is on top) and hands that mesh to the MeshRenderer of its game object, whose empty first
// material slot gets the font's material. Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Strings/EngineString.h"

class Mesh;

namespace TextRenderingPrivate
{
class Font;

class TextMesh : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 102;

    TextMesh(MemLabel label, ObjectCreationMode mode);
    ~TextMesh() override;

    int32_t GetClassID() const override { return kClassID; }
    // Offset z 0, character size 1, anchor 0, alignment 0, line spacing 1, tab size 4.
    void Reset() override;
    // Destroys the mesh.
    void CleanupBeforeDestroy() override;
    // The component's post-load; on an active game object, `SetupMeshRenderer` and `ApplyToMesh`.
    void OnAfterLoad(int mode) override;
    // Version 3: "m_Text", "m_OffsetZ", "m_CharacterSize", "m_LineSpacing", "m_Anchor",
    // "m_Alignment", "m_TabSize", "m_FontSize", "m_FontStyle", "m_RichText" (aligned), "m_Font",
    // "m_Color".
    void TransferFields(Transfer& transfer) override;

    // The mesh, created hidden on first call (and again when it was destroyed behind the text).
    Mesh* GetMesh();
    // `m_Font` when it resolves, else the built-in "Arial.ttf" (null when that is missing too).
    Font* GetFont() const;
    // On an active game object with a MeshRenderer: the renderer shows the mesh, and its first
    // material slot, when present and empty, gets the font's material.
    void SetupMeshRenderer();
    // Regenerates the mesh from the cache and hands it to the MeshRenderer.
    void ApplyToMesh();

    static void RegisterClassRecord();
    // The "OnDidAddComponent" message runs `SetupMeshRenderer`.
    static void InitializeClass();

    EngineString m_Text;
    int32_t m_Font = 0;
    float m_OffsetZ = 0.0f;
    int16_t m_Alignment = 0;
    int16_t m_Anchor = 0;
    float m_CharacterSize = 1.0f;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    bool m_RichText = true;

private:
    Mesh* m_Mesh = nullptr;
    int32_t m_MeshID = 0;
};

// Flushes the text mesh cache, then re-applies every live TextMesh (the refresh after a font
// texture rebuild).
void RefreshTextMeshes();
} // namespace TextRenderingPrivate
