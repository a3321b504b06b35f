// The scene mapping's lookups for realtime GI: by renderer, by system hash, terrain chunks.
#include "engine/gfx/lighting/LightmapSettings.h"

#include <gtest/gtest.h>

namespace
{
// Exercises the lookups of the scene mapping on one small hand-built mapping, without the GI
// module or files. Systems refer to renderers and atlases by index, and terrain chunks name a run
// of consecutive systems, so a lookup by hash first finds the system and then follows its indices.
// Unknown keys must come back as null, -1, a zero hash or false.
Hash128 H(uint8_t b)
{
    Hash128 h;
    h.bytes[0] = b;
    return h;
}

EnlightenSceneMapping MakeMapping()
{
    EnlightenSceneMapping m;
    // Renderer 50 has entries in systems 0 and 1; renderer 60 is the terrain of systems 2-9.
    m.m_Renderers = {{50, Vector4f(1, 1, 0, 0), 0, H(1)}, {50, Vector4f(0.5f, 0.5f, 0, 0), 1, H(2)},
                     {60, Vector4f(1, 1, 0, 0), 2, H(3)}};
    for (int s = 0; s < 10; ++s)
    {
        EnlightenSystemInformation info;
        // Systems 2-9 share the one terrain entry. Input hashes are 100 + s and radiosity hashes
        // 200 + s, so H(107) means system 7.
        info.rendererIndex = s == 0 ? 0 : s == 1 ? 1 : 2;
        info.rendererSize = 1;
        info.atlasIndex = s < 2 ? 0 : 1;
        info.inputSystemHash = H(uint8_t(100 + s));
        info.radiositySystemHash = H(uint8_t(200 + s));
        m.m_Systems.push_back(info);
    }
    m.m_SystemAtlases = {{64, H(7), 0}, {128, H(8), 2}};
    // First system 2, then a grid of 4 x 2, which covers the eight systems 2-9.
    m.m_TerrainChunks = {{2, 4, 2}};
    // The index is derived from the renderer list, so it is rebuilt once the list is filled.
    m.RebuildRendererIndex();
    return m;
}
} // namespace

TEST(EnlightenSceneMapping, LookupsByRendererAndSystem)
{
    const EnlightenSceneMapping m = MakeMapping();
    const EnlightenRendererInformation* r = m.GetRendererInformation(50);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r, &m.m_Renderers[0]) << "two entries of one renderer find the first";
    EXPECT_EQ(m.m_RendererIndex.size(), 2u);
    EXPECT_EQ(m.GetInputSystemHash(50), H(100));
    EXPECT_EQ(m.GetRendererInformation(51), nullptr);
    EXPECT_TRUE(m.GetInputSystemHash(51).IsZero());
    EXPECT_TRUE(m.GetInstanceHash(51).IsZero());
    EXPECT_EQ(m.GetInstanceHash(60), H(3));
    EXPECT_EQ(m.FindSystemIndex(H(103)), 3);
    EXPECT_EQ(m.FindSystemIndex(H(99)), -1);
    EXPECT_EQ(m.GetSystemAtlasByHash(H(101))->atlasSize, 64);
    EXPECT_EQ(m.GetSystemAtlas(nullptr), nullptr);
    // There are ten systems, so 10 is one past the end.
    EXPECT_EQ(m.GetSystemRenderer(10), nullptr);
    EXPECT_EQ(m.GetSystemRendererCount(-1), 0u);
    EXPECT_EQ(m.GetSystemRenderer(1), &m.m_Renderers[1]);
    std::vector<Hash128> hashes;
    m.GetRadiositySystemHashes(hashes);
    ASSERT_EQ(hashes.size(), 10u);
    EXPECT_EQ(hashes[9], H(209));
}

TEST(EnlightenSceneMapping, TerrainChunkGrid)
{
    const EnlightenSceneMapping m = MakeMapping();
    int32_t first = -1, x = 0, y = 0;
    ASSERT_TRUE(m.GetTerrainChunks(60, first, &x, &y));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 2);
    EXPECT_FALSE(m.GetTerrainChunks(50, first));
    // The grid is found through the terrain's first system, hash 102; a later chunk such as 103
    // does not find it.
    EXPECT_TRUE(m.GetTerrainChunkGridByHash(H(102), x, y));
    EXPECT_FALSE(m.GetTerrainChunkGridByHash(H(103), x, y));
    Vector4f st;
    ASSERT_TRUE(m.GetTerrainChunkUVST(60, H(107), st)); // chunk 5
    // Chunk 5 is column 5 % 4 = 1, row 5 / 4 = 1. A chunk spans 1/4 by 1/2, so the offset is 0.25,
    // 0.5.
    EXPECT_EQ(st, Vector4f(0.25f, 0.5f, 0.25f, 0.5f));
    EXPECT_FALSE(m.GetTerrainChunkUVST(60, H(100), st));
    EXPECT_FALSE(m.GetTerrainChunkUVST(50, H(107), st));
}

TEST(EnlightenSceneMapping, StaticBatchConversionOnlyForBatchedRenderers)
{
    EnlightenRendererInformation entry;
    entry.dynamicLightmapSTInSystem = Vector4f(0.5f, 0.25f, 0.1f, 0.2f);
    // Without a renderer there is no batch to convert for, and the stored value comes back
    // unchanged.
    EXPECT_EQ(GetDynamicLightmapSTInSystem(nullptr, entry), entry.dynamicLightmapSTInSystem);
}
