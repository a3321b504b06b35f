// `Nuvra::Cubemap` (class 89 "Cubemap", base Texture2D 28): a 2D texture whose storage holds six
// square, power-of-two faces (images 0 to 5, each with its mip chain), uploaded together as one
// cube texture: no mip limit, no padded copy, clamp wrap. Its record is the 2D texture's with
// node type "Cubemap", then "m_SourceTextures" (the 2D textures the faces came from; stored
// and remapped only), aligned.
//
// An upload without six images of a square device size is reported and skipped: the device is
// never handed faces that are not there. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/gfx/textures/Texture2D.h"

namespace Nuvra
{
class Cubemap : public Texture2D
{
public:
    static constexpr int32_t kClassID = 89;

    Cubemap(MemLabel label, ObjectCreationMode mode);
    ~Cubemap() override;

    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    int GetDimension() const override { return 4; }

    void Upload(bool recreate) override;
    // Square power-of-two sides only; always six images (`imageCount` is ignored).
    bool Init(int width, int height, int format, uint32_t flags, int imageCount, int mipCount,
              intptr_t nativeTexture = 0) override;
    void GenerateMipmaps() override;

    DynamicArray<int32_t>& GetSourceTextures() { return m_SourceTextures; }

    static void RegisterClassRecord();

private:
    DynamicArray<int32_t> m_SourceTextures;
};

Cubemap* CreateCubemapObject();
} // namespace Nuvra
