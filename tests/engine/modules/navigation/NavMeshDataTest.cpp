/*
 * Tests how a navigation mesh asset is stored and loaded. Write and Read pass an asset through
 * TransferFields and back, and the first test checks both the bytes and the fields that return.
 * The second reads a stream built by hand in the other byte order, where the tile blobs need
 * converting too, since the asset holds them as raw bytes.
 */
#include "engine/modules/navigation/NavMeshData.h"

#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"
#include "tests/engine/modules/navigation/NavTestAssets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using Nuvra::NavMeshData;

namespace
{

// Returns the asset's stored bytes, copied out once the cursor has finished writing.
std::vector<uint8_t> Write(NavMeshData& asset)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(kTransferNoFlags);
    writer.GetCursor().Begin(sink);
    asset.TransferFields(writer);
    EXPECT_TRUE(writer.GetCursor().CompleteWriting());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The Reader type chooses the byte order, and the flags passed in have to agree with it. The
// stream must be consumed to its last byte.
template <class Reader>
void Read(NavMeshData& asset, const std::vector<uint8_t>& bytes, uint32_t flags)
{
    MemoryCacheReader source(bytes.data(), bytes.size());
    Reader reader(flags);
    reader.GetCursor().Begin(source, 0, bytes.size());
    asset.TransferFields(reader);
    EXPECT_EQ(reader.GetCursor().End(), bytes.size());
}

// Copies instead of casting, so the offset need not suit the alignment of a word. There is no
// range check: the caller has to know that four bytes follow the offset.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

// The stored form by hand, in the other byte order: an empty name, the tiles, the parameters and
// three empty lists.
std::vector<uint8_t> SwappedStream(const std::vector<std::vector<uint8_t>>& tiles, const NavMeshParams& params)
{
    std::vector<uint8_t> out;
    auto word = [&](uint32_t v) {
        v = __builtin_bswap32(v);
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
        out.insert(out.end(), p, p + 4);
    };
    word(0);
    word(static_cast<uint32_t>(tiles.size()));
    for (const std::vector<uint8_t>& tile : tiles)
    {
        // The length counts the blob alone, without the padding that follows: five bytes are
        // stored as length 5, the bytes and three zeros. An empty blob is just its zero length.
        word(static_cast<uint32_t>(tile.size()));
        out.insert(out.end(), tile.begin(), tile.end());
        while (out.size() % 4 != 0)
            out.push_back(0);
    }
    // The parameters are walked as five words in a row, so their order in memory has to be the
    // stored order.
    for (int i = 0; i < 5; ++i)
    {
        uint32_t bits;
        std::memcpy(&bits, reinterpret_cast<const float*>(&params) + i, 4);
        word(bits);
    }
    for (int i = 0; i < 3; ++i)
        word(0);
    return out;
}
} // namespace

TEST(NavMeshDataTest, WriteAndReadKeepEveryField)
{
    TestNavMeshData asset;
    FillGridAsset(asset, {{2, 3}});
    // Two blobs go in front of the grid tile, which thereby moves to index 2. Five bytes force
    // padding, and the empty blob shows that a tile without data keeps its place.
    asset.m_NavMeshTiles.insert(asset.m_NavMeshTiles.begin(), {{std::vector<uint8_t>{1, 2, 3, 4, 5}}, {}});
    asset.m_Heightmaps.push_back({Vector3f(1, 2, 3), 0});
    HeightMeshData mesh;
    mesh.m_Vertices.PushBack(Vector3f(0, 1, 0));
    mesh.m_Vertices.PushBack(Vector3f(1, 1, 0));
    mesh.m_Vertices.PushBack(Vector3f(0, 1, 1));
    for (int32_t i : {0, 1, 2})
        mesh.m_Indices.PushBack(i);
    mesh.m_Bounds.m_Center = Vector3f(0.5f, 1, 0.5f);
    mesh.m_Bounds.m_Extent = Vector3f(0.5f, 0, 0.5f);
    mesh.m_Nodes.PushBack({Vector3f(0, 1, 0), Vector3f(1, 1, 1), 0, 1});
    asset.m_HeightMeshes.push_back(mesh);
    Nuvra::AutoOffMeshLinkData link;
    link.m_Start = Vector3f(1, 0, 1);
    link.m_End = Vector3f(4, 0, 1);
    link.m_Radius = 0.25f;
    link.m_LinkType = 7;
    link.m_Area = 31;
    link.m_LinkDirection = 1;
    asset.m_OffMeshLinks.push_back(link);

    const std::vector<uint8_t> bytes = Write(asset);
    // Name, count 3, the 5-byte blob padded with 3 zeros, then the empty tile's bare count.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(WordAt(bytes, 4), 3u);
    EXPECT_EQ(WordAt(bytes, 8), 5u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 20),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 0, 0, 0}));
    EXPECT_EQ(WordAt(bytes, 20), 0u);
    // The empty tile adds nothing after its count at 20, so the grid tile's length follows
    // directly at 24.
    EXPECT_EQ(WordAt(bytes, 24), asset.m_NavMeshTiles[2].m_MeshData.size());

    TestNavMeshData back;
    // The list starts with four links and must end with one, so reading replaces the contents and
    // does not append.
    back.m_OffMeshLinks.resize(4); // dropped by the read
    Read<StreamReadTransfer>(back, bytes, kTransferNoFlags);
    ASSERT_EQ(back.m_NavMeshTiles.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back.m_NavMeshTiles[i].m_MeshData, asset.m_NavMeshTiles[i].m_MeshData) << i;
    EXPECT_EQ(std::memcmp(&back.m_NavMeshParams, &asset.m_NavMeshParams, sizeof(NavMeshParams)), 0);
    ASSERT_EQ(back.m_Heightmaps.size(), 1u);
    EXPECT_EQ(back.m_Heightmaps[0].position.z, 3.0f);
    ASSERT_EQ(back.m_HeightMeshes.size(), 1u);
    const HeightMeshData& m = back.m_HeightMeshes[0];
    ASSERT_EQ(m.m_Vertices.size(), 3u);
    EXPECT_EQ(m.m_Vertices[2].z, 1.0f);
    ASSERT_EQ(m.m_Indices.size(), 3u);
    EXPECT_EQ(m.m_Indices[2], 2);
    EXPECT_EQ(m.m_Bounds.m_Extent.x, 0.5f);
    ASSERT_EQ(m.m_Nodes.size(), 1u);
    EXPECT_EQ(m.m_Nodes[0].n, 1);
    ASSERT_EQ(back.m_OffMeshLinks.size(), 1u);
    EXPECT_EQ(back.m_OffMeshLinks[0].m_Area, 31);
    EXPECT_EQ(back.m_OffMeshLinks[0].m_LinkDirection, 1);
    EXPECT_EQ(back.m_OffMeshLinks[0].m_LinkType, 7);
    EXPECT_EQ(back.m_OffMeshLinks[0].m_End.x, 4.0f);
    // Writing the copy again covers the stored fields not compared above, such as the link's
    // radius and start. A field that was never stored would slip through here, which is why the
    // single comparisons are needed too.
    EXPECT_EQ(Write(back), bytes);
}

TEST(NavMeshDataTest, SwappedStreamsConvertTilesToThisByteOrder)
{
    NavGridTileSpec spec;
    // The tile gets a tree as well, so the conversion has more than the basic tables to cover.
    spec.buildTree = true;
    const NavTileWriter tile = MakeGridTile(spec);
    TestNavMeshData asset;
    ConsoleCapture capture;
    // The first tile is written in the other byte order and must come out equal to its native
    // form. The capture already exists at this point, so it sees what the read logs.
    Read<SwappedStreamReadTransfer>(
        asset, SwappedStream({tile.Write(true), {}, {9, 9, 9, 9, 9}}, StandardBakeParams()), kTransferSwapBytes);
    ASSERT_EQ(asset.m_NavMeshTiles.size(), 3u);
    EXPECT_EQ(asset.m_NavMeshTiles[0].m_MeshData, tile.Write());
    EXPECT_TRUE(asset.m_NavMeshTiles[1].m_MeshData.empty());
    EXPECT_EQ(asset.m_NavMeshParams.walkableRadius, 0.5f);
    // A blob too short for a header is reported and reading goes on.
    EXPECT_EQ(CountMessages(capture, "!dtNavMeshHeaderSwapEndian (&data[0])"), 1);
}
