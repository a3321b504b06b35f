// Cube maps: the square power-of-two rule, the one cube upload that ignores the mip limit and
// forces clamp, and the skipped upload of a storage without six faces.
#include "engine/gfx/textures/Cubemap.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "tests/engine/gfx/textures/TextureTestSupport.h"

using Nuvra::Cubemap;

namespace
{
class CubemapTest : public TextureTestBase
{
};
} // namespace

TEST_F(CubemapTest, FacesMustBeSquarePowersOfTwo)
{
    Cubemap* cube = Nuvra::CreateCubemapObject();
    EXPECT_FALSE(cube->Init(64, 32, kTexFormatRGBA32, 0, 1, -1));
    EXPECT_TRUE(Reported("Cubemap faces must be square"));
    EXPECT_FALSE(cube->Init(48, 48, kTexFormatRGBA32, 0, 1, -1));
    EXPECT_TRUE(Reported("Texture has non-power of two size"));
    ASSERT_TRUE(cube->Init(16, 16, kTexFormatRGBA32, 0, 1, -1));
    EXPECT_EQ(cube->GetImageCount(), 6);
    DestroySingleObject(cube);
}

TEST_F(CubemapTest, UploadsAllFacesAtOnceWithClampAndNoMipLimit)
{
    Nuvra::Texture::SetGlobalMipLimit(2, false);
    Cubemap* cube = Nuvra::CreateCubemapObject();
    ASSERT_TRUE(cube->Init(64, 64, kTexFormatRGBA32, Nuvra::Texture2D::kInitMipMaps, 6, -1));
    EXPECT_EQ(cube->GetSettings().m_WrapMode, 0);
    cube->SetIsReadable(false);
    cube->Apply(true, false);
    ASSERT_EQ(device->uploads.size(), 1u);
    const auto& upload = device->uploads[0];
    const int face = CalculateFullMipChainSize(64, 64, kTexFormatRGBA32);
    EXPECT_EQ(upload.dimension, 4);
    EXPECT_EQ(upload.dataSize, 6 * face);
    EXPECT_EQ(device->lastCubeFaceSize, face);
    EXPECT_EQ(upload.mipCount, 7);
    EXPECT_EQ(upload.width, 64);
    EXPECT_EQ(cube->GetSettings().m_WrapMode, 1);
    EXPECT_EQ(cube->GetPixelData(), nullptr);
    Nuvra::Texture::SetGlobalMipLimit(0, false);
    DestroySingleObject(cube);
}

TEST_F(CubemapTest, StorageWithoutSixFacesIsNotUploaded)
{
    // A record read as a cube map with one image.
    Cubemap* cube = Nuvra::CreateCubemapObject();
    ASSERT_TRUE(cube->Nuvra::Texture2D::Init(8, 8, kTexFormatRGBA32, 0, 1, -1));
    cube->Apply(false, false);
    EXPECT_TRUE(Reported("GetGLWidth() != GetGLHeight() || GetImageCount() != 6"));
    EXPECT_TRUE(device->uploads.empty());
    EXPECT_FALSE(cube->IsUploaded());
    cube->Nuvra::Texture2D::Init(8, 8, kTexFormatRGBA32, Nuvra::Texture2D::kInitMipMaps, 1, -1);
    cube->GenerateMipmaps();
    EXPECT_TRUE(Reported("Cubemap must have 6 faces"));
    DestroySingleObject(cube);
}

TEST_F(CubemapTest, NonSquareFacesFromARecordAreRefusedNotRebuilt)
{
    // A stored cube map whose faces are twice as wide as they are high: rebuilding its mips and
    // uploading it must refuse the record instead of walking each face as a square.
    Cubemap* cube = Nuvra::CreateCubemapObject();
    ASSERT_TRUE(cube->Nuvra::Texture2D::Init(16, 8, kTexFormatRGBA32, Nuvra::Texture2D::kInitMipMaps, 6, -1));
    cube->Apply(true, false);
    EXPECT_TRUE(Reported("Cubemap faces must be square"));
    EXPECT_TRUE(Reported("GetGLWidth() != GetGLHeight() || GetImageCount() != 6"));
    EXPECT_TRUE(device->uploads.empty());
    DestroySingleObject(cube);
}
