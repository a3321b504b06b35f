// Per-draw property blocks: appending and replacing values of each shape, the shape-mismatch
// refusal, colours in linear space, the value hash and views over borrowed arrays.
#include "engine/gfx/materials/PropertyBlock.h"

#include "engine/core/Math/Color.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Searched for in the captured console output, so it has to match the logged text.
const char* const kMismatch = "The material property is different from already stored property.";

int g_Space = kGammaColorSpace;
int Space()
{
    return g_Space;
}

// Installs a colour space for the life of the object. The destructor sets a null query and not the
// previous one, so scopes must follow one another and not nest.
struct ScopedColorSpace
{
    explicit ScopedColorSpace(int space)
    {
        g_Space = space;
        SetActiveColorSpaceQuery(&Space);
    }
    ~ScopedColorSpace() { SetActiveColorSpaceQuery(nullptr); }
};

// A copy, so it can serve as a snapshot to compare with after later changes. Texture IDs appear in
// it as their raw bits read as floats.
std::vector<float> Words(const PropertyBlock& block)
{
    return std::vector<float>(block.GetValues(), block.GetValues() + block.GetWordCount());
}
} // namespace

TEST(PropertyBlock, NewBlocksHashAsNothingAndHashesCoverOnlyValues)
{
    PropertyBlock block;
    EXPECT_EQ(PropertyBlock::GetEmptyHash(), 0xE37C4F59u);
    EXPECT_EQ(block.GetHash(), 0xE37C4F59u);
    EXPECT_EQ(block.ComputeHash(), 0xE37C4F59u);

    PropertyBlock a;
    PropertyBlock b;
    const float v[4] = {1, 2, 3, 4};
    a.AddVector(10, v);
    a.AddFloat(11, 5);
    b.AddVector(20, v);
    b.AddFloat(21, 5);
    // The names differ (10 and 11 against 20 and 21) but the values agree, so the hashes must too.
    EXPECT_EQ(a.ComputeHash(), b.ComputeHash());
    EXPECT_NE(a.GetHash(), 0xE37C4F59u);
    b.SetFloat(21, 6);
    // GetHash returns what the last ComputeHash stored, so a still answers for the value 5 while b
    // now holds 6.
    EXPECT_NE(b.ComputeHash(), a.GetHash());
}

TEST(PropertyBlock, AddsAppendAndEntriesDescribeTheirShapes)
{
    PropertyBlock block;
    const float vector[4] = {1, 2, 3, 4};
    float matrix[16];
    for (int k = 0; k < 16; ++k)
        matrix[k] = float(k);
    block.AddFloat(1, 0.25f);
    // Adding never looks for an existing entry: name 1 now has two, and GetFloat below returns the
    // first, 0.25.
    block.AddFloat(1, 0.75f);
    block.AddVector(2, vector);
    block.AddMatrix(3, matrix);
    block.AddTexture(4, 2, 77);

    struct Expected
    {
        int32_t name;
        int rows, columns, dimension, offset;
    };
    // Each offset is the sum of the words before it: two floats put the vector at 2, its 4 words
    // put the matrix at 6, and its 16 put the texture at 22, for 23 words in all.
    const Expected expected[] = {{1, 1, 1, 0, 0}, {1, 1, 1, 0, 1}, {2, 1, 4, 0, 2}, {3, 4, 4, 0, 6}, {4, 1, 1, 2, 22}};
    ASSERT_EQ(block.GetEntryCount(), 5u);
    for (size_t k = 0; k < 5; ++k)
    {
        const PropertyBlock::Entry& entry = block.GetEntry(k);
        EXPECT_EQ(entry.nameID, expected[k].name) << k;
        EXPECT_EQ(entry.rows, expected[k].rows) << k;
        EXPECT_EQ(entry.columns, expected[k].columns) << k;
        EXPECT_EQ(entry.textureDimension, expected[k].dimension) << k;
        EXPECT_EQ(entry.arraySize, 1) << k;
        EXPECT_EQ(entry.valueOffset, expected[k].offset) << k;
    }
    EXPECT_EQ(block.GetWordCount(), 23u);
    ASSERT_NE(block.GetFloat(1), nullptr);
    EXPECT_EQ(*block.GetFloat(1), 0.25f);
    EXPECT_EQ(block.GetVector(2)[3], 4.0f);
    EXPECT_EQ(block.Find(3, 4, 4)[15], 15.0f);
    int32_t texture = 0;
    // The texture ID is stored as integer bits among the floats, so it is copied out bytewise and
    // not converted from a float.
    std::memcpy(&texture, block.GetValues() + 22, 4);
    EXPECT_EQ(texture, 77);
    EXPECT_EQ(block.Find(2, 1, 1), nullptr); // another shape
    EXPECT_EQ(block.GetFloat(99), nullptr);

    // A copy carries both arrays and the hash.
    block.ComputeHash();
    const PropertyBlock copy = block;
    EXPECT_EQ(Words(copy), Words(block));
    EXPECT_EQ(copy.GetEntryCount(), 5u);
    EXPECT_EQ(copy.GetHash(), block.GetHash());
}

TEST(PropertyBlock, SetsReplaceTheFirstEntryOfTheSameShapeOnly)
{
    ConsoleCapture console;
    PropertyBlock block;
    // No entry named 5 exists yet, so this creates a vector of four with the other components
    // zero. The next call finds it and changes component 0 alone.
    block.SetComponent(5, 4, 2, 0.5f);
    EXPECT_EQ(Words(block), (std::vector<float>{0, 0, 0.5f, 0}));
    block.SetComponent(5, 4, 0, 1.0f);
    EXPECT_EQ(Words(block), (std::vector<float>{1, 0, 0.5f, 0}));
    EXPECT_FALSE(console.Contains(kMismatch));

    struct Case
    {
        const char* what;
        void (*set)(PropertyBlock&);
    };
    const Case cases[] = {
        {"float on a vector", [](PropertyBlock& b) { b.SetFloat(5, 9.0f); }},
        {"texture on a vector", [](PropertyBlock& b) { b.SetTexture(5, 2, 3); }},
        {"two columns on four", [](PropertyBlock& b) { b.SetComponent(5, 2, 1, 9.0f); }},
        {"vector on a float",
         [](PropertyBlock& b) {
             const float v[4] = {9, 9, 9, 9};
             b.SetVector(6, v);
         }},
    };
    block.AddFloat(6, 3.0f);
    // The four vector words followed by the float: 1, 0, 0.5, 0, 3. A refused set must leave all
    // five alone.
    const std::vector<float> before = Words(block);
    for (const Case& c : cases)
    {
        // A new capture for each case, so a message logged by an earlier one cannot satisfy this
        // check.
        ConsoleCapture each;
        c.set(block);
        EXPECT_TRUE(each.Contains(kMismatch)) << c.what;
        EXPECT_EQ(Words(block), before) << c.what;
        EXPECT_EQ(block.GetEntryCount(), 2u) << c.what;
    }
    // Matching shapes overwrite in place.
    const float v[4] = {4, 3, 2, 1};
    block.SetVector(5, v);
    block.SetFloat(6, 8.0f);
    block.SetTexture(7, 4, 12);
    // The dimension is not part of the shape comparison: going from 4 to 2 replaces both the
    // dimension and the ID in the same entry.
    block.SetTexture(7, 2, 13);
    EXPECT_EQ(Words(block)[3], 1.0f);
    EXPECT_EQ(*block.GetFloat(6), 8.0f);
    ASSERT_EQ(block.GetEntryCount(), 3u);
    EXPECT_EQ(block.GetEntry(2).textureDimension, 2);
    int32_t texture = 0;
    std::memcpy(&texture, block.GetValues() + block.GetEntry(2).valueOffset, 4);
    EXPECT_EQ(texture, 13);
    // Components outside the vector are refused without a write.
    block.SetComponent(8, 4, 4, 1.0f);
    block.SetComponent(8, 5, 0, 1.0f);
    // Name 8 is unused, so an accepted write would have shown up as a fourth entry.
    EXPECT_EQ(block.GetEntryCount(), 3u);
}

TEST(PropertyBlock, ColoursAreStoredLinearInLinearSpace)
{
    {
        // The inner braces end this scope before the gamma one below begins; otherwise its
        // destructor would remove the gamma query.
        ScopedColorSpace linear(kLinearColorSpace);
        PropertyBlock block;
        block.AddColor(1, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
        const float* stored = block.GetVector(1);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(stored[k], 0.2140f, 0.0001f) << k;
        EXPECT_EQ(stored[3], 0.5f);
        ColorRGBAf back;
        // GetColor undoes the conversion, so the caller gets 0.5 back although 0.2140 is stored. A
        // name without an entry returns false.
        ASSERT_TRUE(block.GetColor(1, back));
        EXPECT_NEAR(back.r, 0.5f, 1e-4f);
        EXPECT_NEAR(back.b, 0.5f, 1e-4f);
        EXPECT_EQ(back.a, 0.5f);
        EXPECT_FALSE(block.GetColor(2, back));
        // A colour component is converted whatever the component.
        block.SetColorComponent(1, 4, 3, 0.5f);
        EXPECT_NEAR(block.GetVector(1)[3], 0.2140f, 0.0001f);
    }
    ScopedColorSpace gamma(kGammaColorSpace);
    PropertyBlock block;
    block.AddColor(1, ColorRGBAf(0.5f, 0.25f, 1.0f, 0.5f));
    EXPECT_EQ(Words(block), (std::vector<float>{0.5f, 0.25f, 1.0f, 0.5f}));
}

TEST(PropertyBlock, ViewsGrowIntoOwnedStorageLeavingTheRecordUntouched)
{
    PropertyBlock::Entry entries[1] = {{9, 1, 4, 0, 0, 1, 0}};
    float values[4] = {1, 2, 3, 4};
    PropertyBlock view;
    view.InitView(entries, 1, values, 4);
    // A view starts with hash 0, not with the hash of an empty block.
    EXPECT_EQ(view.GetHash(), 0u);
    // The same pointer, not equal contents: the view reads the caller's arrays, which must stay
    // alive while it does.
    EXPECT_EQ(view.GetVector(9), values);
    view.AddFloat(10, 5.0f);
    // Appending moved the words into the block's own storage, so pointers obtained earlier no
    // longer refer to what the view holds.
    EXPECT_NE(view.GetVector(9), values);
    EXPECT_EQ(Words(view), (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(view.GetEntryCount(), 2u);
    EXPECT_EQ(entries[0].nameID, 9);
    EXPECT_EQ(values[3], 4.0f);
    // A value taken from the block's own words survives the growth.
    PropertyBlock block;
    block.AddVector(1, values);
    // The argument points into the storage that this call may have to enlarge, so the words must
    // be read before the old storage goes away.
    block.AddVector(2, block.GetVector(1));
    EXPECT_EQ(Words(block), (std::vector<float>{1, 2, 3, 4, 1, 2, 3, 4}));
}
