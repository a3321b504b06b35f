// NuvraEngine.UI.RawImage: one quad showing a whole texture, or the part of it a UV rectangle
// selects (any texture: render textures, downloaded pictures); masks apply to it. Without a
// texture it shows its material's main texture, else the white texture; it is always built through
// the vertex helper. Stored fields after MaskableGraphic's: "m_SourceTexture" (former name
// "m_Tex") and "m_TextureRegion". Main thread only.
#pragma once

#include "engine/ui/MaskableGraphic.h"

namespace NuvraEngine::UI
{
class RawImage : public MaskableGraphic
{
public:
    RawImage();

    Texture* get_sourceTexture() const { return m_SourceTexture; }
    // Another texture marks the vertices, then the material, dirty.
    void set_sourceTexture(Texture* texture);
    Rect get_textureRegion() const { return m_TextureRegion; }
    // Another rectangle (exact comparison) marks the vertices dirty.
    void set_textureRegion(Rect region);

    Texture* get_mainTexture() override;
    // The main texture's size times the region's, rounded; the anchors collapse to their minimum.
    void SetNativeSize() override;
    void OnPopulateMesh(VertexHelper* vertexHelper) override;
    using Graphic::OnPopulateMesh;

    static void RegisterClass(Runtime::ClassBuilder<RawImage>& builder);

private:
    Texture* m_SourceTexture = nullptr;
    Rect m_TextureRegion{0.0f, 0.0f, 1.0f, 1.0f};
};
} // namespace NuvraEngine::UI
