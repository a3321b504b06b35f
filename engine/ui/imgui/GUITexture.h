// Textured quads of the GUI. `DrawGUITexture` is the one textured-quad draw behind the
// immediate-mode GUI's backgrounds and images: a rectangle in GUI points (y growing downwards)
// showing a source rectangle of the texture upright, optionally as a nine-slice with pixel
// borders, in one 32-bit colour, through a given material or the shared GUI texture material
// (the built-in "Internal-GUITexture.shader", made on first use with hide flags 61).
//
// `GUITexture` (class 131 "GUITexture", base GUIElement): a legacy screen-space element drawing a
// texture in the rectangle its transform gives in viewport units (position minus and plus half
// the lossy scale) plus a pixel inset, as a nine-slice with pixel borders, in `m_Color` (0.5 is
// the texture's own colour). Its property sheet (the texture's "_MainTex") is rebuilt at awake
// and whenever the texture's size changes. Main thread only.
#pragma once

#include "engine/ui/imgui/GUIElement.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Rectf.h"

#include <cstdint>
#include <vector>

class Mesh;
namespace Nuvra
{
class Material;
class Texture;
} // namespace Nuvra

struct GUITextureVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};

struct GUITextureGeometry
{
    std::vector<GUITextureVertex> vertices;
    std::vector<uint16_t> indices;
};

// floor(v + 0.5) as the nine-slice rounds pixel coordinates.
float RoundGUIPixel(float v);

// The quad of `DrawGUITexture`: 4 vertices and 6 indices when every border is 0, else the
// nine-slice of 16 vertices and 54 indices; texture sizes of 0 count as 1.
void BuildGUITextureGeometry(const Rectf& rect, const Rectf& source, int left, int right, int top, int bottom,
                             float textureWidth, float textureHeight, ColorRGBA32 color, GUITextureGeometry& out);

// Reports "DrawGUITexture: texture is null" for a null texture; draws nothing without a device.
void DrawGUITexture(const Rectf& rect, Nuvra::Texture* texture, const Rectf& source, int left, int right, int top,
                    int bottom, ColorRGBA32 color, Nuvra::Material* material);
void DrawGUITexture(const Rectf& rect, Nuvra::Texture* texture, int left, int right, int top, int bottom,
                    ColorRGBA32 color, Nuvra::Material* material);
void DrawGUITexture(const Rectf& rect, Nuvra::Texture* texture, ColorRGBA32 color, Nuvra::Material* material);

// Draws the mesh with every pass of the material's active subshader.
void DrawMeshWithEveryPass(Nuvra::Material& material, Mesh& mesh);

// The shared GUI texture material; null while the built-in resources lack its shader.
Nuvra::Material* GetGUITextureMaterial();

class GUITexture : public GUIElement
{
public:
    static constexpr int32_t kClassID = 131;

    GUITexture(MemLabel label, ObjectCreationMode mode);
    ~GUITexture() override;

    int32_t GetClassID() const override { return kClassID; }
    // Colour 0.5 in every channel, borders 0, inset (0, 0, 0, 0).
    void Reset() override;
    void OnAfterLoad(int mode) override;
    // After Behaviour's fields: "m_Texture", "m_Color", "m_PixelInset", then the four borders.
    void TransferFields(Transfer& transfer) override;

    void Draw(const Rectf& cameraRect) override;
    Rectf GetScreenRect() override;
    // In the camera's pixel rectangle.
    Rectf GetScreenRect(const Rectf& cameraRect) const;
    // The element's nine-slice (always 16 vertices and 54 indices) in the camera's pixel rectangle.
    void BuildMesh(const Rectf& cameraRect, GUITextureGeometry& out) const;

    Nuvra::Texture* GetTexture() const;
    void SetTexture(Nuvra::Texture* texture);
    // The material whose "_MainTex" is this element's texture; null before the first rebuild.
    Nuvra::Material* GetSheetMaterial() const;

    static void RegisterClassRecord();
    // Forgets the shared GUI texture material.
    static void CleanupClass();

    int32_t m_LeftBorder = 0, m_RightBorder = 0, m_TopBorder = 0, m_BottomBorder = 0;
    int32_t m_Texture = 0;
    ColorRGBAf m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    Rectf m_PixelInset = Rectf(0.0f, 0.0f, 0.0f, 0.0f);

private:
    void RebuildSheet();

    int32_t m_Sheet = 0;
    int32_t m_CachedWidth = -1, m_CachedHeight = -1, m_CachedMipLimit = -1;
};

// Registers GUITexture (with GUIElement as its base).
void RegisterGUITextureClass();
// "NuvraEngine.Graphics::DrawTexture": DrawGUITexture with the script's record (a dead texture
// wrapper counts as null).
void RegisterGUITextureInternalCalls();
