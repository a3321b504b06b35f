/*
 * Runs one sample object through the reference remap transfer twice, without and with write-back,
 * and compares what the functor was asked with what the fields hold afterwards. The sample
 * describes its fields to the transfer, which hands each pointer's ID and combined flags to the
 * recording functor. The functor's answer reaches the field only in the write-back pass.
 */
#include "engine/serialize/ReferenceRemapTransfer.h"

#include "SerializeTestSupport.h"

#include "engine/serialize/GenerateIDFunctor.h"

#include "engine/core/Objects/PPtr.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
class RecordingFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override
    {
        calls.emplace_back(instanceID, metaFlags);
        // The shift turns 5 into 1005, so a result written back cannot be mistaken for one of the
        // sample's own IDs.
        return instanceID + 1000;
    }
    std::vector<std::pair<int32_t, uint32_t>> calls;
};

struct Sample
{
    int32_t plain = 5;
    int32_t strong = 10;
    DynamicArray<int32_t> nested{kMemDefault};
    int32_t after = 30;
    EngineString name{"kept"};
    int32_t count = 77;

    void TransferFields(Transfer& t)
    {
        TransferPPtr(t, "plain", "PPtr<Object>", plain);
        TransferField(t, "count", count);
        TransferField(t, "m_Name", name);
        TransferPPtr(t, "strong", "PPtr<Object>", strong, kStrongPPtrMetaFlag);
        // A record with its own flags around an array of pointers with more flags.
        if (t.BeginField("record", "Record", 0x1000))
        {
            // Both flag sets apply here: 0x1000 | 0x40 gives the 0x1040 expected for 20 and 21.
            TransferPPtrArray(t, "nested", "PPtr<Object>", nested, 0x40);
            t.EndField();
        }
        TransferPPtr(t, "after", "PPtr<Object>", after);
    }
};

TEST(ReferenceRemapTransferTest, FunctorSeesEveryPointerWithTheUnionOfEnclosingMetaFlags)
{
    for (const bool writeBack : {false, true})
    {
        Sample sample;
        sample.nested.PushBack(20);
        sample.nested.PushBack(21);
        RecordingFunctor functor;
        ReferenceRemapTransfer transfer(0, writeBack);
        transfer.SetFunctor(&functor);
        sample.TransferFields(transfer);

        const std::vector<std::pair<int32_t, uint32_t>> expected = {
            {5, 0}, {10, 0x40}, {20, 0x1040}, {21, 0x1040}, {30, 0}};
        EXPECT_EQ(expected, functor.calls) << "write back " << writeBack;
        // Leaving the record must drop its 0x1000 again; a flag left behind would also show up on
        // the pointer 30.
        EXPECT_EQ(0u, transfer.GetCurrentMetaFlags());
        const int32_t shift = writeBack ? 1000 : 0;
        EXPECT_EQ(5 + shift, sample.plain);
        EXPECT_EQ(10 + shift, sample.strong);
        EXPECT_EQ(20 + shift, sample.nested[0]);
        EXPECT_EQ(21 + shift, sample.nested[1]);
        EXPECT_EQ(30 + shift, sample.after);
        // Nothing but pointers is touched.
        EXPECT_EQ(77, sample.count);
        EXPECT_EQ("kept", std::string(sample.name.c_str()));
        EXPECT_EQ(2u, sample.nested.size());
    }
}
} // namespace
