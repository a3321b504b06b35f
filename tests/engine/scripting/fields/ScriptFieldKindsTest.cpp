// The byte-swapped read, the safe read, the type tree and the remapping of script fields, the
// GUI style records they share, a script with every field kind through all of them, and the
// three reads of one stored object, whole and damaged.
#include "engine/scripting/fields/ScriptFieldsRemap.h"
#include "engine/scripting/fields/ScriptFieldsSafeRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"
#include "engine/scripting/fields/ScriptFieldsSwappedRead.h"
#include "engine/scripting/fields/ScriptFieldsTypeTree.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeNode.h"
#include "engine/serialize/TypeTreeNodeRef.h"
#include "engine/serialize/TypeTreeReader.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/fields/ScriptFieldKindsTestClasses.h"
#include "tools/serialize/TypeTreeWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>

namespace FieldKindsTests
{
namespace
{
// Shorthand for the class handle of a test class. The describe, write, read and remap calls below
// take it beside the object pointer, and both have to name the same T.
template <class T>
ScriptingClassPtr Klass()
{
    return Runtime::ClassOf<T>();
}

// Each call allocates a separate object, so a value found in it after a read was either put there
// by that read, set explicitly by the test, or present since creation.
template <class T>
T* NewWithDefaults()
{
    T* object = Runtime::New<T>();
    return object;
}

// Appends to the end of out, so consecutive calls spell out a stored object field by field,
// padding included.
void PutBytes(std::vector<uint8_t>& out, std::initializer_list<uint8_t> bytes)
{
    out.insert(out.end(), bytes);
}

// Overwrites in place and does not grow the vector: at plus the number of bytes must not exceed
// out.size(). Offsets of everything after the patched bytes stay as they were.
void PutBytesAt(std::vector<uint8_t>& out, size_t at, std::initializer_list<uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), out.begin() + long(at));
}

// The child of parent at path ("a/b/c"); a null reference when any step is missing.
TypeTreeNodeRef NodeAt(TypeTreeNodeRef parent, const std::string& path)
{
    // An empty path yields no steps, so the parent itself comes back.
    std::stringstream steps(path);
    std::string step;
    TypeTreeNodeRef node = parent;
    while (std::getline(steps, step, '/'))
    {
        TypeTreeNodeRef child = node.FirstChild();
        // Compares the text of the names, not pointers, and stops at the first match, so among
        // siblings with equal names the earliest one is taken.
        while (child && step != child.Name())
            child = child.NextSibling();
        // Stopping here keeps the next step from asking for the children of a null reference;
        // callers test the result before using it.
        if (!child)
            return TypeTreeNodeRef();
        node = child;
    }
    return node;
}

// One row of an expected tree. The path is relative to the root and flags must equal the node's
// whole flag word, so an extra bit fails just as a missing one does. A byteSize of -1 is expected
// of nodes whose stored size varies, such as strings and arrays.
struct ExpectedNode
{
    const char* path;
    const char* type;
    int32_t byteSize;
    uint32_t flags;
    int32_t version;
};

// Looks up each row from the root again, so the rows may come in a different order than the nodes.
// Nodes without a row are not checked, which is why callers test order or member counts
// separately.
void ExpectNodes(const TypeTree& tree, std::initializer_list<ExpectedNode> expected)
{
    for (const ExpectedNode& e : expected)
    {
        SCOPED_TRACE(e.path);
        const TypeTreeNodeRef node = NodeAt(tree.Root(), e.path);
        // A fatal failure returns from this helper, so the rows after a missing node are not
        // compared; the test that called it still goes on. The trace above names the path.
        ASSERT_TRUE(bool(node));
        EXPECT_STREQ(node.Type(), e.type);
        EXPECT_EQ(node.ByteSize(), e.byteSize);
        EXPECT_EQ(node.MetaFlags(), e.flags);
        EXPECT_EQ(node.Version(), e.version);
    }
}

// Turns the streamed bytes of an object laid out by tree into the other byte order: every
// value wider than a byte (array counts included) reversed where the tree places it, except the
// "rgba" words, whose bytes keep their stream order. False when the tree does not cover the
// bytes exactly.
bool ToOtherByteOrder(const TypeTree& tree, std::vector<uint8_t>& bytes)
{
    // Offset into bytes of the next unread value. The recursive walk shares it with fits, and it
    // is measured from the start of the object, which is what the alignment step relies on.
    size_t position = 0;
    bool fits = true;
    // Held in a std::function because the lambda calls itself. A node is an array, a leaf or a
    // group of children, and each of the three moves position past exactly what it stores.
    std::function<void(TypeTreeNodeRef)> walk = [&](TypeTreeNodeRef node) {
        // Once a value has run past the end, position means nothing any more, so the remaining
        // nodes are skipped and the false result survives.
        if (!fits)
            return;
        if (node.IsArray())
        {
            int32_t count = 0;
            if (position + 4 > bytes.size())
            {
                fits = false;
                return;
            }
            // The count has to be copied out before its bytes are reversed on the next line. Read
            // afterwards, a count of 3 would come out as 0x03000000 and the loop would run over
            // far too many elements.
            std::memcpy(&count, &bytes[position], 4);
            std::reverse(bytes.begin() + long(position), bytes.begin() + long(position + 4));
            position += 4;
            // An array node has two children: first the size, which was handled above as the
            // count, then the node that describes one element. That same element node is walked
            // once per stored element.
            const TypeTreeNodeRef element = node.FirstChild().NextSibling();
            for (int32_t i = 0; i < count; ++i)
                walk(element);
        }
        else if (!node.FirstChild())
        {
            // A leaf is a single value, so its byte size is the width to reverse: the double 1.0,
            // stored as 00 00 00 00 00 00 F0 3F, becomes 3F F0 00 00 00 00 00 00.
            const size_t width = size_t(node.ByteSize());
            if (position + width > bytes.size())
            {
                fits = false;
                return;
            }
            if (width > 1 && std::strcmp(node.Name(), "rgba") != 0)
                std::reverse(bytes.begin() + long(position), bytes.begin() + long(position + width));
            position += width;
        }
        else
        {
            for (TypeTreeNodeRef child = node.FirstChild(); child; child = child.NextSibling())
                walk(child);
        }
        // Padding comes after the node's whole content, so this runs once the elements or children
        // are done. Position 6 moves to 8, while 8 stays at 8. The pad bytes themselves are left
        // untouched.
        if (node.MetaFlags() & kTypeTreeAlignBytesFlag)
            position = (position + 3) & ~size_t(3);
    };
    walk(tree.Root());
    // Leftover bytes count as a mismatch too, as does padding that would end beyond the vector. A
    // true result therefore also shows that the tree and the written bytes agree on the object's
    // total size.
    return fits && position == bytes.size();
}

// Gives the record itself, not a copy, so assignments through the result change the style. The
// style and its native pointer must both be non-null.
GUIStyleRecord& RecordOf(KStyle* style)
{
    return *style->native;
}

// Puts the script field operations and the class table in place before each test and restores the
// previous table afterwards. The style call counter and the callback log are shared between tests,
// so they are reset here as well; expected counts in the tests start from zero.
class ScriptFieldKindsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterFieldKindTestClasses(); }
    void SetUp() override
    {
        RegisterStreamedWriteScriptFieldOperations();
        RegisterStreamedReadScriptFieldOperations();
        RegisterSwappedReadScriptFieldOperations();
        RegisterSafeReadScriptFieldOperations();
        RegisterTypeTreeScriptFieldOperations();
        RegisterRemapScriptFieldOperations();
        RegisterDefaultConversions();
        // The current table has to be fetched before the next line replaces it, or TearDown would
        // reinstall the test table and leave it active for whatever runs later.
        m_Previous = GetScriptFieldClassTable();
        SetScriptFieldClassTable(&RegisterFieldKindTestClasses());
        StyleCalls() = 0;
        CallbackLog().clear();
    }
    void TearDown() override { SetScriptFieldClassTable(m_Previous); }

private:
    // Table that was active before the test. It is not owned here, just handed back in TearDown.
    const ScriptFieldClassTable* m_Previous = nullptr;
};

// ---- Byte-swapped read ----

TEST_F(ScriptFieldKindsTest, SwappedReadTakesBigEndianValuesAndKeepsColor32InStreamOrder)
{
    // The offsets build up as i32 at 0, i16 at 4, double at 8, colour at 16, text at 20, shorts at
    // 28, reference at 36 and the final int at 48, 52 bytes in total. Pad bytes are 0xEE rather
    // than zero, so a reader that took padding for data would give visibly wrong values.
    std::vector<uint8_t> bytes;
    PutBytes(bytes, {0x00, 0x00, 0x00, 0x2A});                         // i32 42
    PutBytes(bytes, {0x00, 0x2A, 0xEE, 0xEE});                         // i16 42, two pad bytes
    PutBytes(bytes, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0});                   // double 1.0
    PutBytes(bytes, {0x11, 0x22, 0x33, 0x44});                         // Color32
    PutBytes(bytes, {0x00, 0x00, 0x00, 0x03, 'a', 'b', 'c', 0xEE});    // "abc", one pad
    PutBytes(bytes, {0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x02}); // short[] {1, 2}, no pad
    PutBytes(bytes, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});             // null reference
    PutBytes(bytes, {0x12, 0x34, 0x56, 0x78});                         // after

    WrappedTexture texture;
    KSwapped* read = NewWithDefaults<KSwapped>();
    // Starts out non-null, so the null expected below proves that the stored null reference was
    // written over the old value rather than the field being skipped.
    read->texture = texture.wrapper;
    // The result is the number of bytes consumed. Equality with the full 52 shows that each pad
    // was stepped over exactly once.
    EXPECT_EQ(ReadSwappedScriptFields(bytes, read, Klass<KSwapped>()), bytes.size());
    EXPECT_EQ(read->i32, 42);
    EXPECT_EQ(read->i16, 42);
    EXPECT_EQ(read->dbl, 1.0);
    EXPECT_EQ(read->color.r, 0x11);
    EXPECT_EQ(read->color.g, 0x22);
    EXPECT_EQ(read->color.b, 0x33);
    EXPECT_EQ(read->color.a, 0x44);
    EXPECT_EQ(Utf8(read->text), "abc");
    ASSERT_NE(read->shorts, nullptr);
    ASSERT_EQ(read->shorts->GetLength(), 2);
    EXPECT_EQ((*read->shorts)[0], 1);
    EXPECT_EQ((*read->shorts)[1], 2);
    EXPECT_EQ(read->texture, nullptr);
    // As the final value in the stream, it comes out right only if the widths and alignments
    // before it were followed; a slip of one byte would already change it.
    EXPECT_EQ(read->after, 0x12345678);

    // The streamed read of the Color32 bytes gives the same channels.
    KSwapped* plain = NewWithDefaults<KSwapped>();
    // The first four fields of the same object in the other order: i32, i16 with its pad, the
    // double and the colour. Only the multi-byte values differ from the array above; 11 22 33 44
    // is the same.
    std::vector<uint8_t> little = {0x2A, 0, 0, 0, 0x2A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x11, 0x22, 0x33, 0x44};
    // Zeros for the rest mean an empty string, an empty array, a null reference and 0, so this
    // read has a complete object to work on.
    little.resize(bytes.size(), 0);
    ReadScriptFields(little, plain, Klass<KSwapped>());
    EXPECT_EQ(std::memcmp(&plain->color, &read->color, 4), 0);
}

// Reading a class whose enum field is unsupported logs one report each time the field list is
// built. Two reads must log two reports; a list kept from the first call would leave the count at
// 1.
TEST_F(ScriptFieldKindsTest, SwappedReadBuildsItsListAtEveryCall)
{
    LogCapture log;
    std::vector<uint8_t> bytes(16, 0);
    for (int i = 0; i < 2; ++i)
        ReadSwappedScriptFields(bytes, NewWithDefaults<KLongEnumScript>(), Klass<KLongEnumScript>());
    // rfind with a start position of 0 can match only at the very beginning, which makes it a
    // prefix test. Other messages captured during the reads are not counted.
    const auto reports = std::count_if(log.Messages().begin(), log.Messages().end(), [](const CapturedMessage& m) {
        return m.text.rfind("Unsupported enum type", 0) == 0;
    });
    EXPECT_EQ(reports, 2);
}

TEST_F(ScriptFieldKindsTest, SwappedReadRefusesACountBeyondTheObject)
{
    // Twenty-four bytes of ordinary content, beginning with the big-endian 1 for i32. The
    // oversized count appended next is the end of the data, so not one byte follows it.
    std::vector<uint8_t> bytes = {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutBytes(bytes, {0x7F, 0xFF, 0xFF, 0xFF}); // a string of 2^31 - 1 bytes
    LogCapture log;
    KSwapped* read = NewWithDefaults<KSwapped>();
    ReadSwappedScriptFields(bytes, read, Klass<KSwapped>());
    // What was read before the bad count is kept, while fields after it end up as zero.
    EXPECT_EQ(read->i32, 1);
    EXPECT_EQ(Utf8(read->text), "");
    EXPECT_EQ(read->after, 0);
}

// ---- GUI style records ----

KStyle* MakeStyle(int32_t firstID)
{
    // Fills a style with values that differ between neighbouring fields, so two fields swapped by
    // a reader would show. It uses nine consecutive IDs: firstID to firstID + 7 for the state
    // backgrounds and firstID + 8 for the font. MakeStyle(20) takes 20 to 28, so callers space
    // their first IDs at least nine apart to keep them distinct. Margin and padding stay as
    // created.
    KStyle* style = Runtime::New<KStyle>();
    GUIStyleRecord& record = RecordOf(style);
    record.name = "button";
    for (int i = 0; i < kGUIStyleStateCount; ++i)
    {
        record.states[i].background = firstID + i;
        // Multiples of 0.125 are exact in a float, from 0 to 0.875 over the eight states, so the
        // bitwise comparison of colours has no rounding to contend with.
        record.states[i].textColor[0] = 0.125f * float(i);
    }
    record.border = {1, 2, 3, 4};
    // Negative values among the offsets check that the sign survives storage.
    record.overflow = {-5, 6, -7, 8};
    record.font = firstID + 8;
    record.fontSize = 14;
    record.fontStyle = 2;
    record.alignment = 4;
    record.wordWrap = 1;
    record.richText = 0;
    record.textClipping = 1;
    record.imagePosition = 3;
    record.contentOffset[0] = 1.5f;
    record.contentOffset[1] = -2.5f;
    record.fixedWidth = 100;
    record.fixedHeight = 20;
    record.stretchWidth = 0;
    record.stretchHeight = 1;
    return style;
}

// Compares field by field so that a failure names the member, and streams the state index for the
// eight states. The failures are non-fatal, so one run lists each difference.
void ExpectSameStyle(const GUIStyleRecord& a, const GUIStyleRecord& b)
{
    EXPECT_EQ(a.name, b.name);
    for (int i = 0; i < kGUIStyleStateCount; ++i)
    {
        EXPECT_EQ(a.states[i].background, b.states[i].background) << i;
        // Sixteen bytes are the four float channels. Comparing bits is stricter than comparing
        // values: 0.0 and -0.0 would differ.
        EXPECT_EQ(std::memcmp(a.states[i].textColor, b.states[i].textColor, 16), 0) << i;
    }
    EXPECT_EQ(std::memcmp(&a.border, &b.border, sizeof(RectOffsetRecord)), 0);
    EXPECT_EQ(std::memcmp(&a.margin, &b.margin, sizeof(RectOffsetRecord)), 0);
    EXPECT_EQ(std::memcmp(&a.padding, &b.padding, sizeof(RectOffsetRecord)), 0);
    EXPECT_EQ(std::memcmp(&a.overflow, &b.overflow, sizeof(RectOffsetRecord)), 0);
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.fontStyle, b.fontStyle);
    EXPECT_EQ(a.alignment, b.alignment);
    EXPECT_EQ(a.wordWrap, b.wordWrap);
    EXPECT_EQ(a.richText, b.richText);
    EXPECT_EQ(a.textClipping, b.textClipping);
    EXPECT_EQ(a.imagePosition, b.imagePosition);
    EXPECT_EQ(a.contentOffset[0], b.contentOffset[0]);
    EXPECT_EQ(a.contentOffset[1], b.contentOffset[1]);
    EXPECT_EQ(a.fixedWidth, b.fixedWidth);
    EXPECT_EQ(a.fixedHeight, b.fixedHeight);
    EXPECT_EQ(a.stretchWidth, b.stretchWidth);
    EXPECT_EQ(a.stretchHeight, b.stretchHeight);
}

TEST_F(ScriptFieldKindsTest, StyleIsWrittenInStoredOrderWithItsThreeAlignments)
{
    KEvery* source = NewWithDefaults<KEvery>();
    source->style = MakeStyle(0);
    // Replaces "button" with a name whose length is not a multiple of four. Four count bytes, two
    // characters and two pad bytes make the 8 used in the offsets below, and make the first
    // alignment visible.
    RecordOf(source->style).name = "ab";
    const std::vector<uint8_t> bytes = WriteScriptFields(source, Klass<KEvery>());
    // The style follows the fields before it; find it by its name's count and bytes.
    const uint8_t name[] = {2, 0, 0, 0, 'a', 'b', 0, 0};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(name), std::end(name));
    // Must hold before at is turned into an offset, as a failed search would point the checks
    // beyond the data.
    ASSERT_NE(at, bytes.end());
    const size_t start = size_t(at - bytes.begin());
    // Name 8, states 8 × 28, offsets 64, font 12, three ints, two flags + pad, two ints, offset,
    // sizes, two flags + pad.
    const size_t fontAt = start + 8 + 224 + 64;
    int32_t font = -1;
    // The first four bytes of the 12-byte font reference hold the ID. MakeStyle(0) gave the font 0
    // + 8, hence 8.
    std::memcpy(&font, &bytes[fontAt], 4);
    EXPECT_EQ(font, 8);
    // Twelve bytes of font reference plus font size, font style and alignment at four bytes each
    // put the first flag at 24. The two flags are one byte each, so two pad bytes bring the text
    // clipping to 28.
    EXPECT_EQ(bytes[fontAt + 24], 1); // word wrap
    EXPECT_EQ(bytes[fontAt + 25], 0); // rich text
    EXPECT_EQ(bytes[fontAt + 26], 0); // pad
    EXPECT_EQ(bytes[fontAt + 27], 0);
    int32_t clipping = -1;
    std::memcpy(&clipping, &bytes[fontAt + 28], 4);
    EXPECT_EQ(clipping, 1);
    // From the clipping at 28: image position at 32, content offset at 36 and 40, fixed width at
    // 44, fixed height at 48, then the two stretch flags at 52 and 53.
    EXPECT_EQ(bytes[fontAt + 52], 0); // stretch width
    EXPECT_EQ(bytes[fontAt + 53], 1); // stretch height

    KEvery* read = NewWithDefaults<KEvery>();
    ReadScriptFields(bytes, read, Klass<KEvery>());
    ASSERT_NE(read->style, nullptr);
    ExpectSameStyle(RecordOf(read->style), RecordOf(source->style));
    // Reading the one style field accounts for a single call; building and writing the source
    // added none.
    EXPECT_EQ(StyleCalls(), 1);
}

// ---- Safe read ----

KOldLayout* MakeOldLayout()
{
    // An object of the older class, each value picked so that the conversion, or the lack of one,
    // can be told from the result. For instance 300 does not fit a signed byte and 2 is neither 0
    // nor 1.
    KOldLayout* old = NewWithDefaults<KOldLayout>();
    old->gone = 5;
    old->floatFromInt = 7;
    old->floatFromDouble = 0.5;
    old->intFromFloat = 3.5f;
    old->intFromLong = 5;
    old->boolFromInt = 2;
    old->sbyteFromInt = 300;
    old->shortFromSByte = -1;
    old->intFromByte = 255;
    old->intsFromFloats = MakeArray<float>({1.5f, 2.5f});
    old->floatsFromInts = MakeArray<int32_t>({1, 2, 3});
    // The older vector has two stored components, which come back as x and z of the newer one.
    old->vectorWithoutY = {4, 6};
    old->stringFromInt = 12;
    old->listOfThree = Runtime::New<List<int32_t>>();
    for (int32_t value : {10, 20, 30})
        old->listOfThree->Add(value);
    old->style = Runtime::New<KOldStyle>();
    old->style->m_WordWrap = 2;
    old->style->m_FontSize = 9;
    return old;
}

TEST_F(ScriptFieldKindsTest, SafeReadConvertsKeepsAndIgnoresByTheOneTable)
{
    KOldLayout* old = MakeOldLayout();
    TypeTree described;
    DescribeScriptFields(old, Klass<KOldLayout>(), described);
    // The older layout as a file stores it.
    const std::vector<uint8_t> stored = WriteTypeTreeBytes(described, 22, false);
    TypeTree tree;
    const uint8_t* cursor = stored.data();
    ASSERT_TRUE(ReadTypeTree(tree, cursor, stored.data() + stored.size(), 22, false));
    // Taken from the old object with the old class, so these bytes match the tree that was just
    // read back.
    const std::vector<uint8_t> bytes = WriteScriptFields(old, Klass<KOldLayout>());

    KNewLayout* read = NewWithDefaults<KNewLayout>();
    // The 8 marks y, which has no counterpart in the stored vector. The read should replace x and
    // z with 4 and 6 and leave y alone.
    read->vectorWithoutY = {0, 8, 0};
    // Longer than the stored list of three, so the read has to shorten it; the values 1 to 5 occur
    // nowhere in the stored 10, 20, 30.
    read->listOfThree = Runtime::New<List<int32_t>>();
    for (int32_t value : {1, 2, 3, 4, 5})
        read->listOfThree->Add(value);
    // Kept to show below that the list receives a new backing array instead of having its old one
    // refilled.
    ArrayOf<int32_t>* itemsBefore = read->listOfThree->GetItems();
    SafeReadScriptFields(tree, bytes, read, Klass<KNewLayout>());

    EXPECT_EQ(read->floatFromInt, 7.0f);
    EXPECT_EQ(read->floatFromDouble, 0.5f);
    // The stored values were 3.5 and 5. Neither float to int nor 64-bit to 32-bit is converted, so
    // both fields keep the 9 they held before the read.
    EXPECT_EQ(read->intFromFloat, 9);
    EXPECT_EQ(read->intFromLong, 9);
    // A bool keeps 0 or 1 whatever the stored value was.
    uint8_t boolByte = 0;
    // Copies the raw byte because a comparison as bool could hide a stored 2. The check needs to
    // see that exactly 1 was written.
    std::memcpy(&boolByte, &read->boolFromInt, 1);
    EXPECT_EQ(boolByte, 1);
    // Narrowing keeps the low byte: 300 is 0x12C, whose low byte 0x2C is 44.
    EXPECT_EQ(read->sbyteFromInt, 44);
    EXPECT_EQ(read->shortFromSByte, -1);
    EXPECT_EQ(read->intFromByte, 255);
    // The length comes from the stored count even though float elements are not converted to int.
    // The new array has two elements and they stay zero, unlike the single field above, which had
    // an old value to keep.
    ASSERT_NE(read->intsFromFloats, nullptr);
    ASSERT_EQ(read->intsFromFloats->GetLength(), 2);
    EXPECT_EQ((*read->intsFromFloats)[0], 0);
    EXPECT_EQ((*read->intsFromFloats)[1], 0);
    ASSERT_NE(read->floatsFromInts, nullptr);
    ASSERT_EQ(read->floatsFromInts->GetLength(), 3);
    // Int to float is in the table, so here each element is converted as a lone field would be.
    EXPECT_EQ((*read->floatsFromInts)[2], 3.0f);
    EXPECT_EQ(read->vectorWithoutY.x, 4.0f);
    EXPECT_EQ(read->vectorWithoutY.y, 8.0f);
    EXPECT_EQ(read->vectorWithoutY.z, 6.0f);
    EXPECT_EQ(Utf8(read->stringFromInt), "");
    EXPECT_EQ(read->listOfThree->GetCount(), 3);
    EXPECT_NE(read->listOfThree->GetItems(), itemsBefore);
    EXPECT_EQ((*read->listOfThree)[2], 30);
    // The stored layout has no such field, so the value from creation stands.
    EXPECT_EQ(read->added, 77);
    // The style's "m_WordWrap" (a "bool") stored as "int" 2 holds 1.
    ASSERT_NE(read->style, nullptr);
    EXPECT_EQ(RecordOf(read->style).wordWrap, 1);
    // An int stored for an int is taken over directly, which shows that the style's members are
    // matched one by one, by name and type, inside the nested record.
    EXPECT_EQ(RecordOf(read->style).fontSize, 9);
    EXPECT_EQ(RecordOf(read->style).name, "");
    EXPECT_EQ(StyleCalls(), 1);
}

TEST_F(ScriptFieldKindsTest, SafeReadOfTheOtherByteOrderReversesWideValuesAndSizes)
{
    KEvery* source = NewWithDefaults<KEvery>();
    source->byte = 0xAB;
    source->int16 = 0x1234;
    source->int32 = 0x01020304;
    source->dbl = 1.0;
    source->v3 = {1, 2, 3};
    // The tree describes this as one four-byte "rgba" leaf. The helper leaves its bytes as 11 22
    // 33 44, but the safe read reverses each wide leaf when swapping, so r receives 44 and a
    // receives 11. The byte-swapped read treats the same bytes differently and keeps their order.
    source->color32 = {0x11, 0x22, 0x33, 0x44};
    source->shorts = MakeArray<int16_t>({0x0102, 0x0304});
    TypeTree tree;
    DescribeScriptFields(source, Klass<KEvery>(), tree);
    std::vector<uint8_t> bytes = WriteScriptFields(source, Klass<KEvery>());

    // Uses the unmodified tree that is also passed to the read, so both agree on where each value
    // begins.
    ASSERT_TRUE(ToOtherByteOrder(tree, bytes));

    KEvery* read = NewWithDefaults<KEvery>();
    SafeReadScriptFields(tree, bytes, read, Klass<KEvery>(), kTransferSwapBytes);
    EXPECT_EQ(read->byte, 0xAB);
    EXPECT_EQ(read->int16, 0x1234);
    EXPECT_EQ(read->int32, 0x01020304);
    EXPECT_EQ(read->dbl, 1.0);
    EXPECT_EQ(read->v3.y, 2.0f);
    ASSERT_NE(read->shorts, nullptr);
    ASSERT_EQ(read->shorts->GetLength(), 2);
    EXPECT_EQ((*read->shorts)[1], 0x0304);
    // The unreversed word reads back reversed.
    EXPECT_EQ(read->color32.r, 0x44);
    EXPECT_EQ(read->color32.a, 0x11);
}

// Covers two kinds of disagreement separately: a tree whose element sizes are wrong for intact
// bytes, then a correct tree over bytes with an impossible count.
TEST_F(ScriptFieldKindsTest, SafeReadBoundsStoredCountsAndElementSizes)
{
    KEvery* source = NewWithDefaults<KEvery>();
    source->ints = MakeArray<int32_t>({1, 2, 3});
    source->last = 99;
    TypeTree tree;
    DescribeScriptFields(source, Klass<KEvery>(), tree);
    std::vector<uint8_t> bytes = WriteScriptFields(source, Klass<KEvery>());

    // A stored element size that disagrees with its type reads zeros, never past the object.
    {
        // A second tree is described here so that the edits do not reach the one used in the
        // second half.
        TypeTree wrongSize;
        DescribeScriptFields(source, Klass<KEvery>(), wrongSize);
        const TypeTreeNodeRef data = NodeAt(wrongSize.Root(), "ints/Array/data");
        ASSERT_TRUE(bool(data));
        // Claims two bytes per element for a type that takes four. The count of three is still
        // accepted and gives the array its length, but the elements come out as zero.
        wrongSize.GetNode(data.GetIndex()).m_ByteSize = 2;
        const TypeTreeNodeRef last = NodeAt(wrongSize.Root(), "last");
        ASSERT_TRUE(bool(last));
        wrongSize.GetNode(last.GetIndex()).m_ByteSize = 1;
        KEvery* read = NewWithDefaults<KEvery>();
        // A value other than zero, to tell apart "left alone" and "set to zero": the mismatched
        // size must give 0, not 5.
        read->last = 5;
        SafeReadScriptFields(wrongSize, bytes, read, Klass<KEvery>());
        ASSERT_NE(read->ints, nullptr);
        ASSERT_EQ(read->ints->GetLength(), 3);
        EXPECT_EQ((*read->ints)[2], 0);
        EXPECT_EQ(read->last, 0);
    }
    // A count beyond the bytes left sizes nothing and reports the damage.
    const std::vector<uint8_t> three = {3, 0, 0, 0, 1, 0, 0, 0};
    // The count of 3 alone could match elsewhere, so the pattern includes the first element, 1, as
    // well.
    const auto at = std::search(bytes.begin(), bytes.end(), three.begin(), three.end());
    ASSERT_NE(at, bytes.end());
    // Sets the highest byte of the little-endian count, turning 3 into 0x40000003, over a billion
    // elements.
    at[3] = 0x40;
    LogCapture log;
    KEvery* read = NewWithDefaults<KEvery>();
    // A result larger than the data is how the safe read reports damage to its caller; an intact
    // object returns exactly the size.
    EXPECT_GT(SafeReadScriptFields(tree, bytes, read, Klass<KEvery>()), bytes.size());
    // Both outcomes are accepted, as the rule under test is that the refused count allocates no
    // elements.
    EXPECT_TRUE(read->ints == nullptr || read->ints->GetLength() == 0);
}

// ---- Type trees ----

TEST_F(ScriptFieldKindsTest, TypeTreeNodesAreTheFileFormat)
{
    KTreeScript* script = NewWithDefaults<KTreeScript>();
    TypeTree tree;
    DescribeScriptFields(script, Klass<KTreeScript>(), tree);
    // The bit expected on every node in the table, written once so that each row shows what it has
    // beyond it.
    const uint32_t F = 0x800;
    // The 0x4000 bit marks nodes followed by alignment, and in these rows 0x8000 sits on the
    // parents above such a node: item/label/Array has 0x4000, so item/label and item have 0x8000.
    // An array of a class differs from one of plain values: its outer node has the class name
    // "Item" instead of "vector", and its element is "Generic Mono".
    ExpectNodes(tree, {
                          {"count", "int", 4, F, 1},
                          {"visible", "UInt8", 1, F | 0x100 | 0x4000, 1},
                          {"weights", "vector", -1, F, 1},
                          {"weights/Array", "Array", -1, F, 1},
                          {"weights/Array/size", "int", 4, F, 1},
                          {"weights/Array/data", "float", 4, F, 1},
                          {"item", "Item", -1, F | 0x8000, 1},
                          {"item/label", "string", -1, F | 0x8000, 1},
                          {"item/label/Array", "Array", -1, F | 1 | 0x4000, 1},
                          {"item/label/Array/data", "char", 1, F | 1, 1},
                          {"letter", "UInt16", 2, F | 0x2000000 | 0x4000, 1},
                          {"bytes", "vector", -1, F | 0x4000 | 0x8000, 1},
                          {"bytes/Array", "Array", -1, F | 0x4000, 1},
                          {"bytes/Array/data", "UInt8", 1, F, 1},
                          {"sbytes", "vector", -1, F | 0x4000, 1},
                          {"sbytes/Array", "Array", -1, F, 1},
                          {"ints", "vector", -1, F, 1},
                          {"ints/Array", "Array", -1, F, 1},
                          {"color32", "ColorRGBA", 4, F, 2},
                          {"color32/rgba", "unsigned int", 4, F | 1, 1},
                          {"color", "ColorRGBA", 16, F | 0x200000, 1},
                          {"color/a", "float", 4, F | 0x200000 | 1, 1},
                          {"layers/m_Bits", "unsigned int", 4, F | 0x400001, 1},
                          {"layers", "BitField", 4, F, 2},
                          {"texture", "PPtr<$Texture2D>", 12, F, 1},
                          {"texture/m_FileID", "int", 4, F | 1, 1},
                          {"texture/m_PathID", "SInt64", 8, F | 1, 1},
                          {"items", "Item", -1, F | 0x8000, 1},
                          {"items/Array", "Array", -1, F | 0x8000, 1},
                          {"items/Array/data", "Generic Mono", -1, F | 0x8000, 1},
                          {"items/Array/data/label", "string", -1, F | 0x8000, 1},
                      });
    // The example's fields come first, in declaration order.
    EXPECT_STREQ(tree.Root().FirstChild().Name(), "count");
}

// The 0x4000 rows are where the written style has its pad bytes: after the name, after rich text
// and after stretch height. Word wrap and stretch width lack the bit because another flag byte
// follows them directly. The background type here is "PPtr<Texture2D>", without the dollar sign
// that a script's own texture field has.
TEST_F(ScriptFieldKindsTest, StyleTreeIsAlignedAfterItsNameRichTextAndStretchHeight)
{
    KTreeScript* script = NewWithDefaults<KTreeScript>();
    TypeTree tree;
    DescribeScriptFields(script, Klass<KTreeScript>(), tree);
    const uint32_t F = 0x800;
    ExpectNodes(tree, {
                          {"style", "GUIStyle", -1, F | 0x8000, 1},
                          {"style/m_Name", "string", -1, F | 0x4000 | 0x8000, 1},
                          {"style/m_Name/Array", "Array", -1, F | 1 | 0x4000, 1},
                          {"style/m_Hover", "GUIStyleState", 28, F, 1},
                          {"style/m_Hover/m_Background", "PPtr<Texture2D>", 12, F, 1},
                          {"style/m_Hover/m_TextColor", "ColorRGBA", 16, F | 0x200000, 1},
                          {"style/m_Hover/m_TextColor/g", "float", 4, F | 0x200000 | 1, 1},
                          {"style/m_Overflow", "RectOffset", 16, F, 1},
                          {"style/m_Overflow/m_Bottom", "int", 4, F, 1},
                          {"style/m_Font", "PPtr<Font>", 12, F, 1},
                          {"style/m_WordWrap", "bool", 1, F, 1},
                          {"style/m_RichText", "bool", 1, F | 0x4000, 1},
                          {"style/m_ContentOffset", "Vector2f", 8, F | 0x200000, 1},
                          {"style/m_StretchWidth", "bool", 1, F, 1},
                          {"style/m_StretchHeight", "bool", 1, F | 0x4000, 1},
                      });
    // Catches members the table above does not list. The 26 are the name, 8 states, 4 offsets, the
    // font, 3 font and alignment ints, 2 flags, clipping and image position, the content offset, 2
    // fixed sizes and 2 stretch flags.
    int members = 0;
    for (TypeTreeNodeRef child = NodeAt(tree.Root(), "style").FirstChild(); child; child = child.NextSibling())
        ++members;
    EXPECT_EQ(members, 26);
    EXPECT_STREQ(NodeAt(tree.Root(), "style").FirstChild().NextSibling().Name(), "m_Normal");
}

// ---- Remapping ----

TEST_F(ScriptFieldKindsTest, RemapPresentsReferencesWithTheFieldFlagsAndWritesBackOnlyWhenAsked)
{
    WrappedTexture first;
    WrappedTexture second;
    // Both passes use a new script and a new recorder, so what the first one replaced or created
    // cannot influence the second.
    for (bool writeBack : {true, false})
    {
        SCOPED_TRACE(writeBack);
        KRemapScript* script = NewWithDefaults<KRemapScript>();
        script->texture = first.wrapper;
        RecordingRemap remap;
        // Asks for the first texture's ID to be exchanged for the second's. With write-back the
        // field has to resolve to the second wrapper; without it the reference is still presented
        // but the field keeps the first.
        remap.replacements[first.GetInstanceID()] = second.GetInstanceID();
        RemapScriptFields(script, Klass<KRemapScript>(), remap, writeBack);
        EXPECT_EQ(script->texture, writeBack ? second.wrapper : first.wrapper);
        ASSERT_FALSE(remap.seen.empty());
        EXPECT_EQ(remap.seen[0].first, first.GetInstanceID());
        // The same 0x800 bit that the type tree puts on script fields must reach the remapper
        // along with the ID.
        EXPECT_NE(remap.seen[0].second & 0x800, 0u);
        // A null array field becomes an empty one only with write-back.
        EXPECT_EQ(script->textures != nullptr, writeBack);
        if (writeBack)
        {
            EXPECT_EQ(script->textures->GetLength(), 0);
        }
        // The null style is created and told; the nested class holding a reference is created,
        // the one holding none is not touched.
        ASSERT_NE(script->style, nullptr);
        EXPECT_NE(script->nested, nullptr);
        EXPECT_EQ(script->plain, nullptr);
    }
    // One created style per pass makes two, so the style is told whether or not results are
    // written back.
    EXPECT_EQ(StyleCalls(), 2);
}

TEST_F(ScriptFieldKindsTest, RemapPresentsTheStyleBackgroundsInStateOrderThenTheFont)
{
    KRemapScript* script = NewWithDefaults<KRemapScript>();
    // IDs 1 to 8 go to the backgrounds and 9 to the font, so the presented IDs rise by one if the
    // order is right.
    script->style = MakeStyle(1);
    RecordingRemap remap;
    for (int32_t id = 1; id <= 9; ++id)
        remap.replacements[id] = id + 100;
    RemapScriptFields(script, Klass<KRemapScript>(), remap, true);
    std::vector<int32_t> styleIDs;
    for (const auto& [id, flags] : remap.seen)
    {
        // Keeps the style's own IDs and drops whatever the script's other references add to the
        // record.
        if (id >= 1 && id <= 9)
        {
            styleIDs.push_back(id);
            EXPECT_NE(flags & 0x800, 0u);
        }
    }
    EXPECT_EQ(styleIDs, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The last state held ID 8 and the font 9; each has 100 added. Checking the last background
    // shows the write-back reached the end of the states.
    EXPECT_EQ(RecordOf(script->style).states[7].background, 108);
    EXPECT_EQ(RecordOf(script->style).font, 109);
    EXPECT_EQ(RecordOf(script->style).name, "button");
    EXPECT_EQ(StyleCalls(), 1);
}

TEST_F(ScriptFieldKindsTest, RemapRunsOnAfterDeserializeOnlyWithWriteBack)
{
    for (bool writeBack : {false, true})
    {
        // The log is shared by both passes; without clearing it, the second would also see the
        // first one's "before".
        CallbackLog().clear();
        RecordingRemap remap;
        RemapScriptFields(NewWithDefaults<KCallbackScript>(), Klass<KCallbackScript>(), remap, writeBack);
        const std::vector<std::string> expected =
            writeBack ? std::vector<std::string>{"before", "after"} : std::vector<std::string>{"before"};
        EXPECT_EQ(CallbackLog(), expected) << writeBack;
    }
}

// ---- Every field kind through every kind ----

KEvery* MakeEvery(KTexture2D* texture)
{
    // Fills the fields of the test class with values that narrow, sign or order mistakes would
    // change, and with the same contents on each call apart from the texture passed in. The
    // comparison helper relies on the class members, arrays and lists being non-null, so a new
    // field of that sort needs a value here too.
    KEvery* s = NewWithDefaults<KEvery>();
    s->flag = true;
    s->letter = u'\u20AC';
    s->sbyte = -7;
    s->byte = 250;
    s->int16 = -12345;
    s->uint16 = 54321;
    s->int32 = -1234567890;
    // Beyond the largest signed 32-bit value, so reading it as signed would turn it negative. The
    // 64-bit values below likewise need more than 32 bits, and the double is outside the range of
    // a float.
    s->uint32 = 4000000000u;
    s->int64 = -(int64_t(1) << 60);
    s->uint64 = ~uint64_t(0) - 5;
    s->single = 1.5f;
    s->dbl = -2.25e100;
    // Five characters in six bytes, because the accented one takes two. A count in characters
    // instead of bytes would cut the text or shift what follows.
    s->text = String::NewUtf8("h\xC3\xA9llo");
    s->v2 = {1, 2};
    s->v3 = {3, 4, 5};
    s->v4 = {6, 7, 8, 9};
    s->rect = {10, 11, 12, 13};
    s->rotation = {0.5f, -0.5f, 0.25f, 1};
    for (int i = 0; i < 16; ++i)
        s->matrix.m[i] = float(i) * 1.5f;
    s->bounds = {{1, 2, 3}, {4, 5, 6}};
    s->color = {0.1f, 0.2f, 0.3f, 0.4f};
    s->color32 = {1, 2, 3, 4};
    // Sets the highest and the lowest bit, so a lost sign bit or reversed bytes would show.
    s->layers = {0x80000001u};
    s->byteEnum = KByteEnum::B;
    s->intEnum = KIntEnum::B;
    s->curve = Runtime::New<KCurve>();
    s->curve->native->AddKey(Keyframe{0.5f, 2.0f, 0.0f, 1.0f});
    s->gradient = Runtime::New<KGradient>();
    s->gradient->native->m_NumColorKeys = 3;
    s->offset = Runtime::New<KRectOffset>();
    *s->offset->native = {1, -2, 3, -4};
    s->style = MakeStyle(0);
    s->texture = texture;
    s->item = Runtime::New<KItem>();
    s->item->label = String::NewUtf8("inner");
    s->point = {-1, 2.5f};
    s->ints = MakeArray<int32_t>({1, -2, 3});
    s->bytes = MakeArray<uint8_t>({9, 8, 7});
    s->shorts = MakeArray<int16_t>({-1, 2});
    s->doubles = MakeArray<double>({0.25, -8.0});
    // The second text is empty: it stores a count and no characters, and must come back as an
    // element of its own.
    s->texts = MakeArray<String*>({String::NewUtf8("a"), String::NewUtf8("")});
    s->floats = Runtime::New<List<float>>();
    s->floats->Add(0.5f);
    s->floats->Add(-0.5f);
    s->points = MakeArray<KVector3>({{1, 2, 3}, {4, 5, 6}});
    KMatrix identity{};
    identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1;
    identity.m[12] = 7;
    s->matrices = MakeArray<KMatrix>({identity});
    s->colors = MakeArray<KColor32>({{1, 2, 3, 4}, {5, 6, 7, 8}});
    // The null comes first, to check that an empty reference keeps its place instead of being left
    // out.
    s->textures = MakeArray<KTexture2D*>({nullptr, texture});
    KRectOffset* offset = Runtime::New<KRectOffset>();
    *offset->native = {5, 6, 7, 8};
    s->offsets = MakeArray<KRectOffset*>({offset});
    // With the single style at 0, the three use IDs 0 to 8, 20 to 28 and 40 to 48, so a record
    // read into the wrong style is noticed.
    s->styles = MakeArray<KStyle*>({MakeStyle(20), MakeStyle(40)});
    KItem* element = Runtime::New<KItem>();
    element->label = String::NewUtf8("first");
    KItem* second = Runtime::New<KItem>();
    second->label = String::NewUtf8("second");
    s->items = MakeArray<KItem*>({element, second});
    s->pointArray = MakeArray<KPoint>({{1, 1.5f}, {2, 2.5f}});
    // Comes last in the comparison and serves as an end mark: a field that consumed too many or
    // too few bytes leaves something else here.
    s->last = 0x5EED;
    return s;
}

// Compares the element memory, which suits plain values and references to one shared object.
// Arrays of strings or of newly created class objects hold different pointers after a read even
// when equal, so they are compared element by element in the helper below.
template <class T>
void ExpectSameArray(ArrayOf<T>* a, ArrayOf<T>* b)
{
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->GetLength(), b->GetLength());
    EXPECT_EQ(std::memcmp(a->Data(), b->Data(), sizeof(T) * size_t(a->GetLength())), 0);
}

// The first argument is the fully filled source, whose members are used without a null check; the
// second is the object under test and is checked before its members are followed. A fatal check
// ends the comparison there, so later fields are then not reported.
void ExpectSameEvery(KEvery* a, KEvery* b)
{
    EXPECT_EQ(a->flag, b->flag);
    EXPECT_EQ(a->letter, b->letter);
    EXPECT_EQ(a->sbyte, b->sbyte);
    EXPECT_EQ(a->byte, b->byte);
    EXPECT_EQ(a->int16, b->int16);
    EXPECT_EQ(a->uint16, b->uint16);
    EXPECT_EQ(a->int32, b->int32);
    EXPECT_EQ(a->uint32, b->uint32);
    EXPECT_EQ(a->int64, b->int64);
    EXPECT_EQ(a->uint64, b->uint64);
    EXPECT_EQ(a->single, b->single);
    EXPECT_EQ(a->dbl, b->dbl);
    EXPECT_EQ(Utf8(a->text), Utf8(b->text));
    EXPECT_EQ(std::memcmp(&a->v2, &b->v2, sizeof(KVector2)), 0);
    EXPECT_EQ(std::memcmp(&a->v3, &b->v3, sizeof(KVector3)), 0);
    EXPECT_EQ(std::memcmp(&a->v4, &b->v4, sizeof(KVector4)), 0);
    EXPECT_EQ(std::memcmp(&a->rect, &b->rect, sizeof(KRect)), 0);
    EXPECT_EQ(std::memcmp(&a->rotation, &b->rotation, sizeof(KQuaternion)), 0);
    EXPECT_EQ(std::memcmp(&a->matrix, &b->matrix, sizeof(KMatrix)), 0);
    EXPECT_EQ(std::memcmp(&a->bounds, &b->bounds, sizeof(KBounds)), 0);
    EXPECT_EQ(std::memcmp(&a->color, &b->color, sizeof(KColor)), 0);
    EXPECT_EQ(std::memcmp(&a->color32, &b->color32, sizeof(KColor32)), 0);
    EXPECT_EQ(a->layers.bits, b->layers.bits);
    EXPECT_EQ(a->byteEnum, b->byteEnum);
    EXPECT_EQ(a->intEnum, b->intEnum);
    ASSERT_NE(b->curve, nullptr);
    ASSERT_EQ(b->curve->native->GetKeyCount(), a->curve->native->GetKeyCount());
    EXPECT_EQ(b->curve->native->GetKey(0).value, a->curve->native->GetKey(0).value);
    ASSERT_NE(b->gradient, nullptr);
    EXPECT_EQ(b->gradient->native->m_NumColorKeys, a->gradient->native->m_NumColorKeys);
    ASSERT_NE(b->offset, nullptr);
    EXPECT_EQ(std::memcmp(a->offset->native, b->offset->native, sizeof(RectOffsetRecord)), 0);
    ASSERT_NE(b->style, nullptr);
    ExpectSameStyle(RecordOf(a->style), RecordOf(b->style));
    // Compared by pointer: the stored ID has to lead back to the very same wrapper.
    EXPECT_EQ(a->texture, b->texture);
    ASSERT_NE(b->item, nullptr);
    EXPECT_EQ(Utf8(a->item->label), Utf8(b->item->label));
    EXPECT_EQ(std::memcmp(&a->point, &b->point, sizeof(KPoint)), 0);
    ExpectSameArray(a->ints, b->ints);
    ExpectSameArray(a->bytes, b->bytes);
    ExpectSameArray(a->shorts, b->shorts);
    ExpectSameArray(a->doubles, b->doubles);
    ExpectSameArray(a->points, b->points);
    ExpectSameArray(a->matrices, b->matrices);
    ExpectSameArray(a->colors, b->colors);
    ExpectSameArray(a->textures, b->textures);
    ExpectSameArray(a->pointArray, b->pointArray);
    ASSERT_NE(b->texts, nullptr);
    ASSERT_EQ(b->texts->GetLength(), a->texts->GetLength());
    for (int32_t i = 0; i < a->texts->GetLength(); ++i)
        EXPECT_EQ(Utf8((*a->texts)[i]), Utf8((*b->texts)[i]));
    ASSERT_NE(b->floats, nullptr);
    ASSERT_EQ(b->floats->GetCount(), a->floats->GetCount());
    EXPECT_EQ((*b->floats)[1], (*a->floats)[1]);
    ASSERT_NE(b->offsets, nullptr);
    ASSERT_EQ(b->offsets->GetLength(), 1);
    EXPECT_EQ(std::memcmp((*a->offsets)[0]->native, (*b->offsets)[0]->native, sizeof(RectOffsetRecord)), 0);
    ASSERT_NE(b->styles, nullptr);
    ASSERT_EQ(b->styles->GetLength(), 2);
    // Checks the second style, which also requires the reader to have stepped over exactly one
    // whole record to get there.
    ExpectSameStyle(RecordOf((*a->styles)[1]), RecordOf((*b->styles)[1]));
    ASSERT_NE(b->items, nullptr);
    ASSERT_EQ(b->items->GetLength(), 2);
    EXPECT_EQ(Utf8((*b->items)[1]->label), "second");
    EXPECT_EQ(a->last, b->last);
}

TEST_F(ScriptFieldKindsTest, EveryFieldKindSurvivesWriteSafeReadTreeAndRemap)
{
    WrappedTexture texture;
    KEvery* source = MakeEvery(texture.wrapper);
    TypeTree tree;
    DescribeScriptFields(source, Klass<KEvery>(), tree);
    const std::vector<uint8_t> bytes = WriteScriptFields(source, Klass<KEvery>());

    KEvery* read = NewWithDefaults<KEvery>();
    // Consuming the exact size shows that the tree and the written bytes describe the same layout,
    // pads included.
    EXPECT_EQ(SafeReadScriptFields(tree, bytes, read, Klass<KEvery>()), bytes.size());
    ExpectSameEvery(source, read);
    // One for the single style field and two for the elements of the style array.
    EXPECT_EQ(StyleCalls(), 3);

    // The tree of the read object is the same tree.
    TypeTree again;
    // Description works from an object, so this checks that a read object has the same nodes, in
    // the same order and with the same flags, as its source.
    DescribeScriptFields(read, Klass<KEvery>(), again);
    ASSERT_EQ(again.GetNodeCount(), tree.GetNodeCount());
    for (int32_t i = 0; i < tree.GetNodeCount(); ++i)
    {
        EXPECT_STREQ(again.NodeRef(i).Name(), tree.NodeRef(i).Name());
        EXPECT_EQ(again.NodeRef(i).MetaFlags(), tree.NodeRef(i).MetaFlags());
    }

    // The same object stored in the other byte order reads back equal through the byte-swapped read.
    std::vector<uint8_t> bigEndian = bytes;
    // The conversion relies on the tree for the position and width of each value, so it fails if
    // tree and written bytes disagree anywhere.
    ASSERT_TRUE(ToOtherByteOrder(tree, bigEndian));
    KEvery* swapped = NewWithDefaults<KEvery>();
    EXPECT_EQ(ReadSwappedScriptFields(bigEndian, swapped, Klass<KEvery>()), bigEndian.size());
    ExpectSameEvery(source, swapped);

    // A clone's remap with every ID kept changes nothing.
    RecordingRemap identity;
    // No replacements are set, so each ID comes back unchanged, yet write-back still runs over
    // every reference. The count below includes the null element of the texture array: null
    // references are presented as well.
    RemapScriptFields(read, Klass<KEvery>(), identity, true);
    ExpectSameEvery(source, read);
    // 1 texture, 2 array elements, 9 per style × 3.
    EXPECT_EQ(identity.seen.size(), size_t(1 + 2 + 27));
}

// ---- Arrays of a struct that stores nothing ----

// Such an array stores its count alone: the streamed, byte-swapped and safe reads take the count
// whether bytes follow it or not, and read what follows it; a count larger than any array of the
// struct is refused as damage by all three.
TEST_F(ScriptFieldKindsTest, ArraysOfAStructThatStoresNothingKeepTheirCountInEveryRead)
{
    KBlankArrays* source = NewWithDefaults<KBlankArrays>();
    source->first = ArrayOf<KBlank>::New(3);
    source->middle = 0x5EED;
    source->last = ArrayOf<KBlank>::New(2);
    TypeTree tree;
    DescribeScriptFields(source, Klass<KBlankArrays>(), tree);
    const std::vector<uint8_t> stored = WriteScriptFields(source, Klass<KBlankArrays>());
    // Just three 32-bit words: the count 3, the middle value 0x5EED and the count 2. After the
    // last count no bytes remain, so a check of "count against bytes left" would wrongly refuse
    // it. That is the case the intact pass covers.
    ASSERT_EQ(stored, (std::vector<uint8_t>{3, 0, 0, 0, 0xED, 0x5E, 0, 0, 2, 0, 0, 0}));

    for (bool damaged : {false, true})
    {
        SCOPED_TRACE(damaged ? "last count 2^31 - 1" : "intact");
        std::vector<uint8_t> little = stored;
        std::vector<uint8_t> big = stored;
        // Done before the damage, because the conversion walks as many elements as the counts say.
        ASSERT_TRUE(ToOtherByteOrder(tree, big));
        if (damaged)
        {
            // Both vectors get 2^31 - 1 at offset 8, the last count, each in its own byte order.
            PutBytesAt(little, 8, {0xFF, 0xFF, 0xFF, 0x7F});
            PutBytesAt(big, 8, {0x7F, 0xFF, 0xFF, 0xFF});
        }
        for (int reader = 0; reader < 3; ++reader)
        {
            SCOPED_TRACE(reader == 0 ? "streamed" : reader == 1 ? "byte-swapped" : "safe");
            // Lives for one reader, so a report from the one before cannot be mistaken for its
            // own.
            LogCapture log;
            KBlankArrays* read = NewWithDefaults<KBlankArrays>();
            // The byte-swapped read consumes the full size even in the damaged pass, since the
            // refused count is itself the final four bytes. The safe read's result is compared
            // only when the data is intact.
            if (reader == 0)
                ReadScriptFields(little, read, Klass<KBlankArrays>());
            else if (reader == 1)
                EXPECT_EQ(ReadSwappedScriptFields(big, read, Klass<KBlankArrays>()), big.size());
            else if (!damaged)
                EXPECT_EQ(SafeReadScriptFields(tree, little, read, Klass<KBlankArrays>()), little.size());
            else
                SafeReadScriptFields(tree, little, read, Klass<KBlankArrays>());
            const auto& messages = log.Messages();
            const bool reported = std::any_of(messages.begin(), messages.end(), [](const CapturedMessage& m) {
                return m.text.find("is corrupted!") != std::string::npos;
            });
            EXPECT_EQ(reported, damaged);
            ASSERT_NE(read->first, nullptr);
            // The bad count comes later in the data, so the first array and the middle value must
            // be right in both passes.
            EXPECT_EQ(read->first->GetLength(), 3);
            EXPECT_EQ(read->middle, 0x5EED);
            if (!damaged)
            {
                ASSERT_NE(read->last, nullptr);
                EXPECT_EQ(read->last->GetLength(), 2);
                // Writing the object again gives the same 12 bytes, which confirms both counts at
                // once.
                EXPECT_EQ(WriteScriptFields(read, Klass<KBlankArrays>()), stored);
            }
            else if (read->last != nullptr)
            {
                EXPECT_EQ(read->last->GetLength(), 0);
            }
        }
    }
}

// ---- The three reads of one stored object ----

// The streamed, byte-swapped and safe reads of one object stored in both byte orders give the
// same object; stored data cut short or with a count beyond the object is reported as corrupted,
// and the three still agree on what they read.
TEST_F(ScriptFieldKindsTest, TheThreeReadsOfOneStoredObjectAgree)
{
    WrappedTexture texture;
    KEvery* source = MakeEvery(texture.wrapper);
    TypeTree tree;
    DescribeScriptFields(source, Klass<KEvery>(), tree);
    const std::vector<uint8_t> stored = WriteScriptFields(source, Klass<KEvery>());
    // Gives the offset of the first match, or stored.size() if there is none; the two assertions
    // below rule out the latter before the offsets are used.
    const auto find = [&](std::initializer_list<uint8_t> pattern) {
        const auto at = std::search(stored.begin(), stored.end(), pattern.begin(), pattern.end());
        return size_t(at - stored.begin());
    };
    // Points at the first character, after the count. Keeping text + 2 bytes therefore ends the
    // data between the two bytes of the accented character.
    const size_t text = find({'h', 0xC3, 0xA9});
    // Points at the count itself. Keeping ints + 6 bytes leaves the whole count and half of the
    // first element.
    const size_t ints = find({3, 0, 0, 0, 1, 0, 0, 0});
    ASSERT_LT(text, stored.size());
    ASSERT_LT(ints, stored.size());

    // One way of damaging the stored bytes. The count is replaced first and the data cut
    // afterwards, so countAt plus four must lie within the full size.
    struct Case
    {
        const char* name;
        size_t cut;     // bytes kept
        size_t countAt; // a 32-bit count replaced by 2^31 - 1 (SIZE_MAX: none)
    };
    const Case cases[] = {
        {"whole", stored.size(), SIZE_MAX},
        {"cut inside a string", text + 2, SIZE_MAX},
        {"cut inside an array", ints + 6, SIZE_MAX},
        {"cut before the last field", stored.size() - 2, SIZE_MAX},
        {"count beyond the object", stored.size(), ints},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> little = stored;
        std::vector<uint8_t> big = stored;
        // Has to precede the damage: the conversion follows the counts and refuses data that ends
        // early. It reverses values in place, so the offsets found in one order are valid in the
        // other.
        ASSERT_TRUE(ToOtherByteOrder(tree, big));
        if (c.countAt != SIZE_MAX)
        {
            PutBytesAt(little, c.countAt, {0xFF, 0xFF, 0xFF, 0x7F});
            PutBytesAt(big, c.countAt, {0x7F, 0xFF, 0xFF, 0xFF});
        }
        // Both vectors lose the same tail, so the three readers face the same damage at the same
        // offset.
        little.resize(c.cut);
        big.resize(c.cut);
        const bool damaged = c.cut != stored.size() || c.countAt != SIZE_MAX;

        // Holds each reader's object written out again, in the order streamed, byte-swapped, safe.
        // Comparing bytes covers the fields without listing them and works for damaged input too,
        // where the source is no use as a reference.
        std::vector<std::vector<uint8_t>> results;
        for (int reader = 0; reader < 3; ++reader)
        {
            LogCapture log;
            KEvery* read = NewWithDefaults<KEvery>();
            if (reader == 0)
                ReadScriptFields(little, read, Klass<KEvery>());
            else if (reader == 1)
                ReadSwappedScriptFields(big, read, Klass<KEvery>());
            else
                SafeReadScriptFields(tree, little, read, Klass<KEvery>());
            const auto& messages = log.Messages();
            const bool reported = std::any_of(messages.begin(), messages.end(), [](const CapturedMessage& m) {
                return m.text.find("is corrupted!") != std::string::npos;
            });
            EXPECT_EQ(reported, damaged) << "reader " << reader;
            if (damaged)
            {
                // In each damaged case the fault lies at or before this field, so it must come
                // back as zero instead of holding stray bytes.
                EXPECT_EQ(read->last, 0) << "reader " << reader;
            }
            else
            {
                ExpectSameEvery(source, read);
            }
            results.push_back(WriteScriptFields(read, Klass<KEvery>()));
        }
        // The streamed read is the reference for the other two. Agreement is required for damaged
        // data too, so they must give up at the same point and leave the same values behind.
        EXPECT_EQ(results[1], results[0]) << "the byte-swapped read differs from the streamed read";
        EXPECT_EQ(results[2], results[0]) << "the safe read differs from the streamed read";
        if (!damaged)
        {
            // For intact data the agreed result must also equal the original bytes, so the three
            // cannot pass by making the same mistake.
            EXPECT_EQ(results[0], stored);
        }
    }
}
} // namespace
} // namespace FieldKindsTests
