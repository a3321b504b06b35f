/*
 * Checks that equal layouts share one declaration and that clearing destroys declarations in
 * layout order, through a subclass that counts and records.
 */
#include "engine/gfx/device/VertexDeclarationCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class CountingDeclarationCache : public VertexDeclarationCache
{
public:
    // Clear has to run here: in the base destructor, virtual calls no longer reach this class's
    // DestroyVertexDeclaration.
    ~CountingDeclarationCache() override { Clear(); }

    int created = 0;
    std::vector<int> destroyedStreams;

protected:
    struct Declaration : VertexDeclaration
    {
        int firstStream;
    };
    VertexDeclaration* CreateVertexDeclaration(const VertexChannelsLayout& layout) override
    {
        ++created;
        auto* declaration = new Declaration();
        // Remembered because destruction receives only the declaration, not its layout.
        declaration->firstStream = layout.channels[0].stream;
        return declaration;
    }
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override
    {
        destroyedStreams.push_back(static_cast<Declaration*>(declaration)->firstStream);
        delete declaration;
    }
};

TEST(VertexDeclarationCacheTest, OneDeclarationPerLayoutDestroyedInLayoutOrder)
{
    CountingDeclarationCache cache;
    VertexChannelsLayout a = {};
    a.channels[0] = {2, 0, 0, 3};
    VertexChannelsLayout b = a;
    b.channels[0].stream = 1;
    VertexChannelsLayout c = a;
    c.channels[7].dimension = 4; // differs only in the last byte

    VertexDeclaration* first = cache.GetVertexDeclaration(a);
    EXPECT_EQ(cache.GetVertexDeclaration(a), first);
    EXPECT_NE(cache.GetVertexDeclaration(b), first);
    EXPECT_NE(cache.GetVertexDeclaration(c), first);
    EXPECT_EQ(cache.created, 3);
    EXPECT_EQ(cache.Count(), 3);

    cache.Clear();
    // The layout with stream 1 goes first although it was requested second; the other two share
    // stream 2.
    EXPECT_EQ(cache.destroyedStreams, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(cache.Count(), 0);
    // A cleared cache forgets the layout, so this creates a fourth declaration.
    cache.GetVertexDeclaration(a);
    EXPECT_EQ(cache.created, 4);
}
} // namespace
