/*
 * Tests the cache of text meshes: entry lifetime, recovery of lost meshes, matching of settings
 * and the cursor and origin helpers. A replaceable frame source lets a test move time by setting a
 * number, and requests go through one helper that uses a shared dynamic font. Each test begins at
 * frame 100 and flushes the cache at the end, so no entry carries over into the next one.
 */
#include "engine/ui/text/TextMeshCache.h"

#include "engine/core/Objects/Object.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/ui/text/Font.h"
#include "tests/engine/ui/text/TextTestSupport.h"

#include <gtest/gtest.h>

using namespace TextRenderingPrivate;
using namespace TextTest;

namespace
{
int32_t s_Frame = 0;
int32_t Frame()
{
    return s_Frame;
}

class TextMeshCacheTest : public TextTestBase
{
protected:
    void SetUp() override
    {
        TextTestBase::SetUp();
        s_Frame = 100;
        SetTextFrameSourceForTesting(&Frame);
        font = MakeDynamicFont(kDejaVuSans, 16);
    }
    // The flush comes first, before the frame source is reset and the base class tears down its
    // part.
    void TearDown() override
    {
        FlushTextMeshCache();
        SetTextFrameSourceForTesting(nullptr);
        TextTestBase::TearDown();
    }
    // The unit buffer is new for each call and gone on return, so a repeated hit shows that text
    // is matched by content.
    TextMeshCacheEntry* Get(const std::string& text, TextMeshSettings settings = {})
    {
        const std::vector<uint16_t> units = U16(text);
        return GetCachedTextMesh(units.data(), int32_t(units.size()), font, settings);
    }
    Font* font = nullptr;
};
} // namespace

TEST_F(TextMeshCacheTest, EntriesLiveWhileAskedForAndGoAtFramePlusSix)
{
    TextMeshCacheEntry* first = Get("hello");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->mesh, nullptr);
    EXPECT_EQ(first->mesh->GetVertexCount(), 24u);
    EXPECT_EQ(first->mesh->GetSubMeshCount(), 1);
    s_Frame = 101;
    EXPECT_EQ(Get("hello"), first);
    EXPECT_EQ(GetTextMeshCacheSize(), 1u);
    // Last used in frame 101: kept through frame 106, gone at 107.
    s_Frame = 106;
    GarbageCollectTextMeshCache();
    // The second request at frame 101 must have renewed the entry. Counted from frame 100 it would
    // already be gone here, as 100 + 6 = 106.
    EXPECT_EQ(GetTextMeshCacheSize(), 1u);
    s_Frame = 107;
    GarbageCollectTextMeshCache();
    EXPECT_EQ(GetTextMeshCacheSize(), 0u);
    EXPECT_NE(Get("hello"), nullptr);
    EXPECT_EQ(GetTextMeshCacheSize(), 1u);
}

TEST_F(TextMeshCacheTest, AMeshDestroyedBehindTheCacheIsRemadeOnUseAndSkippedByTheFlush)
{
    TextMeshCacheEntry* entry = Get("gone");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->mesh, nullptr);
    const uint32_t vertices = entry->mesh->GetVertexCount();
    EXPECT_GT(vertices, 0u);
    // As the destruction of every object at shutdown does, before the module's flush.
    DestroySingleObject(entry->mesh);
    TextMeshCacheEntry* again = Get("gone");
    // The entry itself stays in place and only its mesh is made anew.
    ASSERT_EQ(again, entry);
    ASSERT_NE(again->mesh, nullptr);
    EXPECT_EQ(again->mesh->GetVertexCount(), vertices);
    DestroySingleObject(again->mesh);
    FlushTextMeshCache();
    EXPECT_EQ(GetTextMeshCacheSize(), 0u);
}

TEST_F(TextMeshCacheTest, AnchorNineMatchesAnyAnchorAndSettingsSeparateEntries)
{
    TextMeshSettings lower;
    lower.anchor = 8;
    lower.alignment = 3;
    TextMeshCacheEntry* entry = Get("abc", lower);
    // Alignment 3 is resolved when the entry is made: anchor 8 lies in the right-hand column, and
    // 8 % 3 = 2 is what gets stored.
    EXPECT_EQ(entry->alignment, 2);
    TextMeshSettings any;
    any.anchor = 9;
    EXPECT_EQ(Get("abc", any), entry);
    TextMeshSettings red = lower;
    red.color = ColorRGBA32(255, 0, 0, 255);
    EXPECT_NE(Get("abc", red), entry);
    TextMeshCacheEntry* fresh = Get("xyz", any);
    // When nothing matches, anchor 9 cannot be stored as it is, so the new entry gets 0.
    EXPECT_EQ(fresh->anchor, 0);
}

TEST_F(TextMeshCacheTest, CursorQueries)
{
    TextMeshCacheEntry* entry = Get("ab\ncd");
    const Rectf rect(0.0f, 0.0f, 200.0f, 100.0f);
    EXPECT_EQ(GetCursorIndex(*entry, rect, Vector2f(-50.0f, 1.0f)), 0);
    EXPECT_EQ(GetCursorIndex(*entry, rect, Vector2f(5000.0f, 25.0f)), int32_t(entry->cursors.size()) - 1);
    // An index past the end is clamped to the last cursor.
    const Vector2f end = GetCursorPosition(*entry, rect, 99);
    EXPECT_EQ(end.x, entry->cursors.back().x);
    EXPECT_EQ(end.y, entry->cursors.back().y);
    const Vector2f b = GetCursorPosition(*entry, Rectf(10.0f, 20.0f, 200.0f, 100.0f), 1);
    EXPECT_EQ(b.x, entry->cursors[1].x + 10.0f);
    EXPECT_EQ(b.y, entry->cursors[1].y + 20.0f);
    // Index 4 is the letter d, since the line break takes index 2. The point lies just inside that
    // glyph.
    EXPECT_EQ(GetCursorIndex(*entry, rect, Vector2f(entry->cursors[4].x + 1.0f, entry->cursors[4].y + 2.0f)), 4);
}

TEST(TextOriginTest, ByAnchor)
{
    const Rectf rect(10.0f, 20.0f, 100.0f, 50.0f);
    struct Case
    {
        int anchor;
        float x, y;
    } cases[] = {{0, 10, 20}, {1, 60, 20}, {2, 110, 20}, {4, 60, 40}, {8, 110, 60}, {9, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases)
    {
        const Vector2f o = GetTextOriginInRect(c.anchor, false, 10.0f, rect);
        EXPECT_EQ(o.x, c.x) << c.anchor;
        EXPECT_EQ(o.y, c.y) << c.anchor;
    }
    // Height 11 centres at 20 + 39 / 2 = 39.5, which the true flag rounds to a whole 40.
    EXPECT_EQ(GetTextOriginInRect(4, true, 11.0f, rect).y, 40.0f);
    EXPECT_EQ(GetTextOriginInRect(4, false, 11.0f, rect).y, 39.5f);
}
