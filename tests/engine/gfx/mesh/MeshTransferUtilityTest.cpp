// The basic-value "vector" field of the mesh records (`TransferBasicVectorField`) against the
// element loop of `TransferVectorField` it replaced: the same bytes and type tree, the same values
// through the streamed, swapped and safe reads, and the same refusal of a count the bytes left
// cannot hold.
#include "engine/gfx/mesh/MeshTransferUtility.h"

#include "tests/engine/serialize/SafeReadTestSupport.h"

#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace
{
struct Indices
{
    bool byElement = false;
    std::vector<uint16_t> indices;
    std::vector<float> weights;
    bool indicesFit = true;
    bool weightsFit = true;

    void TransferFields(Transfer& transfer)
    {
        if (byElement)
        {
            indicesFit = TransferVectorField(transfer, "indices", indices, 0, 0, 2, true,
                                             [](Transfer& t, uint16_t& i) { TransferField(t, "data", i); });
            transfer.Align();
            weightsFit = TransferVectorField(transfer, "weights", weights, 1, 0, 4, true,
                                             [](Transfer& t, float& w) { TransferField(t, "data", w); });
        }
        else
        {
            indicesFit = TransferBasicVectorField(transfer, "indices", indices, 0);
            transfer.Align();
            weightsFit = TransferBasicVectorField(transfer, "weights", weights, 1);
        }
    }
};

template <class Reader>
Indices ReadStreamed(const DynamicArray<uint8_t>& bytes, bool byElement, uint32_t flags = 0)
{
    MemoryCacheReader source(bytes);
    Reader reader(flags);
    reader.GetCursor().Begin(source, 0, bytes.size());
    Indices read;
    read.byElement = byElement;
    read.indices = {7};
    reader.BeginField("Base", "Indices", 0);
    read.TransferFields(reader);
    reader.EndField();
    reader.GetCursor().End();
    return read;
}

TEST(MeshTransferUtility, BasicVectorFieldsMatchTheElementLoopInEveryTransfer)
{
    Indices run;
    run.indices = {0, 1, 2, 2, 1, 0xFFFF, 9};
    run.weights = {0.25f, -1.0f};
    Indices loop = run;
    loop.byElement = true;
    const DynamicArray<uint8_t> bytes = WriteStoredBytes(run, "Indices");
    const DynamicArray<uint8_t> bytesByLoop = WriteStoredBytes(loop, "Indices");
    ASSERT_EQ(std::vector<uint8_t>(bytesByLoop.begin(), bytesByLoop.end()), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    TypeTree tree;
    TypeTree treeByLoop;
    BuildStoredTree(run, "Indices", tree);
    BuildStoredTree(loop, "Indices", treeByLoop);
    EXPECT_TRUE(TypeTreeEquals(tree, treeByLoop));
    DynamicArray<uint8_t> swapped = bytes;
    SwapStoredBytes(tree, swapped);

    for (const bool byElement : {false, true})
    {
        const Indices streamed = ReadStreamed<StreamReadTransfer>(bytes, byElement);
        const Indices swappedRead = ReadStreamed<SwappedStreamReadTransfer>(swapped, byElement, kTransferSwapBytes);
        Indices safe;
        safe.byElement = byElement;
        SafeReadStored(safe, "Indices", tree, bytes, 0);
        Indices safeSwapped;
        safeSwapped.byElement = byElement;
        SafeReadStored(safeSwapped, "Indices", tree, swapped, kTransferSwapBytes);
        for (const Indices* read : std::initializer_list<const Indices*>{&streamed, &swappedRead, &safe, &safeSwapped})
        {
            EXPECT_EQ(run.indices, read->indices) << byElement;
            EXPECT_EQ(run.weights, read->weights) << byElement;
            EXPECT_TRUE(read->indicesFit && read->weightsFit) << byElement;
        }
    }
}

TEST(MeshTransferUtility, ACountTheBytesLeftCannotHoldReadsEmptyAsTheElementLoopDoes)
{
    Indices stored;
    stored.indices = {1, 2, 3};
    stored.weights = {1.0f};
    DynamicArray<uint8_t> bytes = WriteStoredBytes(stored, "Indices");
    TypeTree tree;
    BuildStoredTree(stored, "Indices", tree);
    // The weights' count (after the indices' count, three indices and the alignment): three
    // weights, where the one float left holds one. Every stored element takes at least a byte, so
    // the stream's own count check lets it pass; the field's bound refuses it.
    const int32_t count = 3;
    memcpy(bytes.data() + 4 + 6 + 2, &count, 4);
    for (const bool byElement : {false, true})
    {
        const Indices streamed = ReadStreamed<StreamReadTransfer>(bytes, byElement);
        EXPECT_EQ(stored.indices, streamed.indices) << byElement;
        EXPECT_TRUE(streamed.weights.empty()) << byElement;
        EXPECT_TRUE(streamed.indicesFit) << byElement;
        EXPECT_FALSE(streamed.weightsFit) << byElement;
    }
}
} // namespace
