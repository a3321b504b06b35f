#include "engine/modules/animation/runtime/ConstantIO.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "tools/animation/AnimationFixtures.h"
#include "tools/animation/StoredConstant.h"

#include <gtest/gtest.h>

using namespace quorvin;
using namespace animationfixtures;

namespace
{
// A state as older data stores it: the current fields at `version`, the old leaf numbering after
// them; or, with `pathUnderOldName`, only its path ID stored as "m_ID".
struct OlderState
{
    StateConstant* state = nullptr;
    BlobArray<LeafInfoConstant>* leafInfos = nullptr;
    int32_t version = 2;
    bool pathUnderOldName = false;

    static constexpr const char* kTypeName = "StateConstant";
    void Transfer(ConstantTransfer& t)
    {
        t.GetTransfer().SetVersion(version);
        if (pathUnderOldName)
        {
            TransferUInt32(t, "m_ID", state->m_PathID);
            return;
        }
        state->Transfer(t);
        t.GetTransfer().SetVersion(version);
        TransferArray(t, "m_LeafInfoArray", *leafInfos);
    }
};

void SetIDs(LeafInfoConstant& info, std::initializer_list<uint32_t> ids, uint32_t offset, memory::Allocator& allocator)
{
    uint32_t* elements = memory::NewArray<uint32_t>(allocator, uint32_t(ids.size()));
    uint32_t i = 0;
    for (uint32_t id : ids)
        elements[i++] = id;
    info.m_IDArray.Set(elements, uint32_t(ids.size()));
    info.m_IndexOffset = offset;
}
} // namespace

TEST(StateConstantTest, OlderStoredVersionsAndNames)
{
    RegisterControllerConstantRenames();
    memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = BuildController(allocator);
    // Idle's 1D tree: leaves of clips 0 and 1; renumber them to 100 and 200 and add a node of 300.
    StateConstant* state = controller->m_StateMachineArray[0]->m_StateConstantArray[0].Get();
    BlendTreeConstant* tree = state->m_BlendTreeConstantArray[0].Get();
    tree->m_NodeArray[1]->m_ClipID = 100;
    tree->m_NodeArray[2]->m_ClipID = 200;
    tree->m_NodeArray[0]->m_ClipID = 300;
    state->m_CycleOffset = 0.7f;
    BlobArray<LeafInfoConstant> leafInfos;
    LeafInfoConstant* infos = memory::NewArray<LeafInfoConstant>(allocator, 2);
    SetIDs(infos[0], {200, 100}, 10, allocator);
    SetIDs(infos[1], {100}, 20, allocator);
    leafInfos.Set(infos, 2);

    struct Case
    {
        int32_t version;
        float cycleOffset;
        uint32_t clips[3];
    };
    // Version 2 renumbers (the last match wins, a clip no info lists keeps its number); version 1
    // also drops the stored cycle offset; version 3 changes nothing.
    const Case cases[] = {{3, 0.7f, {300, 100, 200}}, {2, 0.7f, {300, 20, 10}}, {1, 0.0f, {300, 20, 10}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        OlderState older{state, &leafInfos, c.version, false};
        StoredConstant stored;
        StoreConstant(stored, allocator, "AnimatorController", "s", older);
        for (ReadKind kind : {ReadKind::kSafeRead, ReadKind::kSafeReadSwapped})
        {
            const StateConstant* read =
                ReadStoredConstant<StateConstant>(stored, kind, allocator, "AnimatorController", "s");
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->m_CycleOffset, c.cycleOffset);
            const BlendTreeConstant& readTree = *read->m_BlendTreeConstantArray[0];
            for (uint32_t n = 0; n < 3; ++n)
                EXPECT_EQ(readTree.m_NodeArray[n]->m_ClipID, c.clips[n]) << n;
            EXPECT_EQ(read->m_NameID, state->m_NameID);
        }
    }

    // A path stored as "m_ID" fills m_PathID; fields not stored keep their defaults.
    StateConstant renamed;
    renamed.m_PathID = 0xABCDu;
    OlderState older{&renamed, nullptr, 3, true};
    StoredConstant stored;
    StoreConstant(stored, allocator, "AnimatorController", "s", older);
    const StateConstant* read =
        ReadStoredConstant<StateConstant>(stored, ReadKind::kSafeRead, allocator, "AnimatorController", "s");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_PathID, 0xABCDu);
    EXPECT_EQ(read->m_Speed, 1.0f);
    EXPECT_TRUE(read->m_IKOnFeet);
    EXPECT_TRUE(read->m_WriteDefaultValues);
    EXPECT_EQ(read->m_BlendTreeConstantIndexArray.size(), 0u);
}

namespace
{
// A controller whose layers are stored under their old name.
struct OlderController
{
    ControllerConstant* controller = nullptr;
    static constexpr const char* kTypeName = "ControllerConstant";
    void Transfer(ConstantTransfer& t)
    {
        TransferArray(t, "m_HumanLayerArray", controller->m_LayerArray);
        TransferArray(t, "m_StateMachineArray", controller->m_StateMachineArray);
    }
};
} // namespace

TEST(ControllerConstantTest, LayersUnderTheirOldNameAndMissingParameters)
{
    RegisterControllerConstantRenames();
    memory::ChainedAllocator allocator(4096);
    OlderController older{BuildController(allocator)};
    StoredConstant stored;
    StoreConstant(stored, allocator, "AnimatorController", "m_Controller", older);
    const ControllerConstant* read = ReadStoredConstant<ControllerConstant>(stored, ReadKind::kSafeRead, allocator,
                                                                            "AnimatorController", "m_Controller");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->m_LayerArray.size(), 2u);
    EXPECT_EQ(read->m_LayerArray[1]->m_LayerBlendingMode, kLayerBlendingAdditive);
    EXPECT_FALSE(read->m_LayerArray[1]->m_IKPass);
    // Data without the parameter table leaves both pointers null.
    EXPECT_TRUE(read->m_Values.IsNull());
    EXPECT_TRUE(read->m_DefaultValues.IsNull());
}
