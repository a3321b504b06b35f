/*
 * Issues a few small draws ahead of the first frame so that the UI's materials have already been
 * used with the state the frame will need. WarmUpUIShaders is the entry point: it runs the GUI
 * part and then the canvas part, each only when its module exists, and adds up their draws. Both
 * parts work on shared materials and global device state, so each saves what it changes and puts
 * it back before returning. Temporary textures, meshes and buffers live only for the duration of
 * one part.
 */
#include "engine/ui/UIShaderWarmUp.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/mesh/VertexData.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "engine/ui/imgui/GUIDrawingResources.h"
#include "engine/ui/imgui/GUITexture.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshCache.h"
#include "engine/ui/text/UIVertex.h"

namespace
{
// The overlay canvases' depth test (always) and the camera canvases' (less or equal).
constexpr float kOverlayZTest = 8.0f;
constexpr float kCameraZTest = 4.0f;

// Every pixel is opaque white; the coordinates and the user pointer are ignored.
void FillSkinImage(void*, uint8_t* pixel, int, int, int, int)
{
    pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
}

// Null when there is no built-in font, when it has no texture, or when its texture is not a
// Texture2D; both warm-up parts then leave out their text draw.
Nuvra::Texture2D* BuiltinFontTexture()
{
    TextRenderingPrivate::Font* font = TextRenderingPrivate::GetBuiltinFont();
    return font != nullptr ? dynamic_cast<Nuvra::Texture2D*>(font->GetTexture()) : nullptr;
}

// The GUI's style draw: a background quad through the texture-clip material, then a text through
// the text-clip material and a text mesh's layout.
int WarmUpGUI(GfxDevice& device)
{
    int draws = 0;
    // The write mode belongs to the device, so it is read before the change and restored at the
    // single exit below. A return added in between would leave sRGB writes off for later drawing.
    const bool savedSRGB = device.GetSRGBWrite();
    device.SetSRGBWrite(false);
    Nuvra::Material* textureClip = GetGUITextureClipMaterial();
    const int32_t mainTex = ShaderPropertyName::NameToID("_MainTex");
    if (textureClip != nullptr)
    {
        // The skin's images are built-in textures of this kind (the white texture is an sRGB one).
        Nuvra::Texture2D* image =
            Nuvra::CreateBuiltinTexture2D("GUI warm-up", 16, 16, kTexFormatRGBA32, &FillSkinImage, nullptr, 0, false);
        if (image != nullptr)
        {
            // The shared material gets its own texture back before the temporary image is
            // destroyed, so it is never left pointing at a dead texture.
            Nuvra::Texture* saved = textureClip->GetTexture(mainTex);
            DrawGUITexture(Rectf(0.0f, 0.0f, 1.0f, 1.0f), image, ColorRGBA32(255, 255, 255, 255), textureClip);
            // Counted from the material's passes, as the draw call's result is not used: a
            // material with one pass adds 1.
            draws += textureClip->GetPassCount();
            textureClip->SetTexture(mainTex, saved);
            DestroySingleObject(image);
        }
    }
    Nuvra::Material* textClip = GetGUITextClipMaterial();
    Nuvra::Texture2D* fontTexture = BuiltinFontTexture();
    if (textClip != nullptr && fontTexture != nullptr)
    {
        if (Mesh* mesh = TextRenderingPrivate::CreateHiddenTextMesh())
        {
            // The contents can stay zero because only the set of channels matters here: the mesh
            // must have position, colour and first UV to give the text layout.
            const Vector3f positions[4] = {};
            const ColorRGBA32 colors[4] = {};
            const Vector2f uvs[4] = {};
            // Two triangles over the four vertices, sharing the edge between 0 and 2.
            const uint16_t triangles[6] = {1, 2, 0, 2, 3, 0};
            mesh->SetVertices(positions, 4);
            mesh->SetColors32(colors, 4);
            mesh->SetUv(0, uvs, 4);
            mesh->SetSubMeshCount(1, false);
            mesh->SetSubMeshIndices16(triangles, 6, 0, 0);
            Nuvra::Texture* saved = textClip->GetTexture(mainTex);
            textClip->SetTexture(mainTex, fontTexture);
            DrawMeshWithEveryPass(*textClip, *mesh);
            draws += textClip->GetPassCount();
            textClip->SetTexture(mainTex, saved);
            DestroyObjectHighLevel(mesh, true);
        }
    }
    device.SetSRGBWrite(savedSRGB);
    return draws;
}

// The canvas's draw of a sub-batch of the default material: one quad of `UIVertex` for each
// texture kind and depth test.
int WarmUpCanvas(GfxDevice& device)
{
    Nuvra::Material* material = UI::Canvas::GetDefaultCanvasMaterial();
    Nuvra::Texture2D* white = Nuvra::GetWhiteTexture();
    // Leaving here is free of clean-up, because no device buffer has been made yet.
    if (material == nullptr || material->GetShader() == nullptr || white == nullptr)
        return 0;
    VertexBuffer* vertexBuffer = device.CreateVertexBuffer();
    IndexBuffer* indexBuffer = device.CreateIndexBuffer();
    VertexDeclaration* declaration = device.GetVertexDeclaration(FullInterleavedVertexLayout());
    int draws = 0;
    // If one of the three could not be made, drawing is skipped, but control still reaches the
    // deletions at the end, which release whichever buffer does exist.
    if (vertexBuffer != nullptr && indexBuffer != nullptr && declaration != nullptr)
    {
        TextRendering::UIVertex vertices[4];
        for (TextRendering::UIVertex& v : vertices)
            v = TextRendering::UIVertex::Default();
        const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
        device.UpdateVertexBuffer(vertexBuffer, 1, 0, sizeof(vertices), vertices, 0);
        device.UpdateIndexBuffer(indexBuffer, 1, 0, sizeof(indices), indices, 0);
        const VertexStreamSource stream = {vertexBuffer, uint16_t(sizeof(TextRendering::UIVertex)), 0, 0};
        const DrawBuffersRange range{0, 0, 6, 0, 0, 4, 0};

        const int32_t zTestID = ShaderPropertyName::NameToID("nuvra_GUIZTestMode");
        Marliq::PropertySheet& globals = GetGlobalShaderState().GetGlobalProperties();
        // A negative offset means the global has no value yet; the camera canvases' value is then
        // what gets put back.
        const int32_t zTestOffset = globals.FindFloat(zTestID);
        const float savedZTest = zTestOffset >= 0 ? *globals.GetValueFloats(zTestOffset) : kCameraZTest;

        struct Kind
        {
            Nuvra::Texture2D* texture;
            float sampleAdd;
        };
        // The second entry adds 1 to red, green and blue and 0 to alpha, giving (1, 1, 1, 0) for
        // the font's texture, while the white texture is sampled with nothing added. With both
        // textures present and a one-pass material, the loops make 2 depth tests x 2 kinds = 4
        // draws; without a font texture, 2.
        const Kind kinds[2] = {{white, 0.0f}, {BuiltinFontTexture(), 1.0f}};
        PropertyBlock block(kMemShader);
        const int subShader = material->GetShader()->GetActiveSubShaderIndex();
        for (float zTest : {kOverlayZTest, kCameraZTest})
        {
            // Set before SetPass, which is handed the global state and so must find the new depth
            // test there.
            UI::SetCanvasGUIZTestMode(zTest);
            for (const Kind& kind : kinds)
            {
                if (kind.texture == nullptr)
                    continue;
                // One block serves all draws, so it is emptied before the next kind's values go
                // in.
                block.Clear();
                block.SetTexture(ShaderPropertyName::NameToID("_MainTex"), 2, int32_t(kind.texture->GetTextureID()));
                const float sampleAdd[4] = {kind.sampleAdd, kind.sampleAdd, kind.sampleAdd, 0.0f};
                block.SetVector(ShaderPropertyName::NameToID("_TextureSampleAdd"), sampleAdd);
                block.SetFloat(ShaderPropertyName::NameToID("_UseClipRect"), 0.0f);
                const float clip[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                block.SetVector(ShaderPropertyName::NameToID("_ClipRect"), clip);
                for (int pass = 0; pass < material->GetPassCount(); ++pass)
                {
                    // The pass returns the channel map that the draw needs to match the vertex
                    // layout to the shader; without one the pass is neither drawn nor counted.
                    const ChannelMap* channels = material->SetPass(pass, GetGlobalShaderState(), subShader);
                    if (channels == nullptr)
                        continue;
                    // Applied after SetPass and before the draw, so that the block's texture and
                    // values are in place for this pass.
                    device.SetShaderProperties(block);
                    device.DrawBuffers(indexBuffer, &stream, 1, &range, 1, declaration, *channels);
                    ++draws;
                }
            }
        }
        // Restored only on this path, since the global is changed nowhere else in the function.
        UI::SetCanvasGUIZTestMode(savedZTest);
    }
    if (vertexBuffer != nullptr)
        device.DeleteVertexBuffer(vertexBuffer);
    if (indexBuffer != nullptr)
        device.DeleteIndexBuffer(indexBuffer);
    return draws;
}
} // namespace

int WarmUpUIShaders()
{
    // Without a device there is nothing to draw with, and GetGfxDevice must not be reached.
    if (!IsGfxDeviceCreated())
        return 0;
    GfxDevice& device = GetGfxDevice();
    int draws = 0;
    // The reverse of the frame's order: the GUI repaints after the canvases.
    if (GetIMGUIModulePtr() != nullptr)
        draws += WarmUpGUI(device);
    if (UI::CanvasManager::Get() != nullptr)
        draws += WarmUpCanvas(device);
    return draws;
}

// Draws nothing itself: it hands over the function's address, to be run in the place after the
// cameras' own warm-up draws.
void AddUIShaderWarmUp()
{
    AddSceneShaderWarmUp(&WarmUpUIShaders, SceneShaderWarmUpOrder::kAfterCameras);
}
