/*
 * Checks three kinds of shader module state: globals that are set up and torn down by explicit
 * calls, the stack of parser states, and the bit masks that record channel bindings. The globals
 * and the stack outlive a single test, so the first test cleans up the globals before and after
 * use, and the second empties the stack before it ends.
 */
#include "engine/gfx/shaders/parser/ShaderModule.h"

#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/ShaderKeywords.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/shaders/parser/ParserChannelBindings.h"
#include "engine/gfx/shaders/parser/ParserState.h"
#include "engine/gfx/shaders/parser/ParserStateStack.h"

#include <gtest/gtest.h>

using namespace Marliq;

TEST(ShaderModuleTest, GlobalsInitialiseOnceWithOneDefaultSlotPerDimension)
{
    // Start from the cleaned-up state, as code that ran earlier may have initialised the globals.
    CleanupShaderGlobals();
    EXPECT_FALSE(AreShaderGlobalsInitialized());
    EXPECT_EQ(GetDefaultTextureSlot(2), nullptr);
    InitializeShaderGlobals();
    SetGlobalMaximumLOD(300);
    const TextureSlot* two = GetDefaultTextureSlot(2);
    InitializeShaderGlobals(); // no effect
    // The kept 300 and the unchanged slot pointer show that the second call neither reset values
    // nor rebuilt the slots.
    EXPECT_EQ(GetGlobalMaximumLOD(), 300);
    EXPECT_EQ(GetDefaultTextureSlot(2), two);
    for (int d = 0; d < 6; ++d)
    {
        const TextureSlot* slot = GetDefaultTextureSlot(d);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetCurrentDimension(), d);
        EXPECT_EQ(slot->GetDeclaredDimension(), d);
        EXPECT_EQ(slot->GetTextureID(), 0);
        EXPECT_EQ(slot->GetScaleOffsetLocation(), -1);
        EXPECT_EQ(slot->GetScale().x, 1.0f);
        EXPECT_EQ(slot->GetOffset().y, 0.0f);
        EXPECT_EQ(slot->GetDefaultTexture(), -1);
    }
    CleanupShaderGlobals();
    InitializeShaderGlobals();
    // The 300 did not survive the cleanup; a new set-up starts at the largest signed 32-bit value.
    EXPECT_EQ(GetGlobalMaximumLOD(), 2147483647);
    CleanupShaderGlobals();
}

TEST(ShaderModuleTest, ModuleSetUpRegistersBuiltinsAndStateCopiesTheTop)
{
    // The runtime statics ran the module set-up; the registries are not reset here, since other
    // code keeps ids it looked up once.
    EXPECT_GE(ShaderKeywords::GetCount(), 31);
    EXPECT_EQ(ShaderKeywords::GetName(30), "LOD_FADE_CROSSFADE");
    EXPECT_EQ(ShaderTagRegistry::NameToID("queue"), 7);

    ParserState base;
    base.SetShaderDefaults();
    base.name = "BASE";
    base.lod = 3;
    base.tags[1] = 2;
    PushState(&base);
    PushStateCopy();
    EXPECT_EQ(StateDepth(), 2);
    ParserState* copy = TopState();
    ASSERT_NE(copy, &base);
    EXPECT_EQ(copy->name, "BASE");
    EXPECT_EQ(copy->lod, 3);
    EXPECT_EQ(copy->renderState, base.renderState);
    copy->AddTags({{1, 5}, {4, 6}});
    EXPECT_EQ(copy->tags.at(1), 2); // present tags keep their values
    EXPECT_EQ(copy->tags.at(4), 6);
    // The copy made by PushStateCopy is destroyed with its pop. base is a local of this test, so
    // it has to leave through PopState, which hands it back intact.
    PopAndDestroyState();
    EXPECT_EQ(PopState(), &base);
    EXPECT_EQ(PopState(), nullptr);
    ClearStates();
    EXPECT_EQ(StateDepth(), 0);
}

TEST(ShaderModuleTest, ChannelBindingValidityAndMerge)
{
    struct Case
    {
        int32_t source;
        int32_t target;
        bool valid;
    };
    // Sources 0 and 7 are accepted while -1 and 8 are refused. Within that range the pairing
    // decides: source 0 may go to target 0 but not to target 2.
    const Case cases[] = {
        {0, 0, true}, {4, 5, true}, {1, 2, true}, {2, 1, true}, {7, 11, true}, {5, 20, true}, {3, -1, true},
        {0, 2, false}, {1, 1, false}, {-1, 3, false}, {8, 3, false}, {3, 0, false},
    };
    for (const Case& c : cases)
    {
        DiagnosticList diagnostics;
        EXPECT_EQ(IsValidChannelBinding(c.source, c.target, &diagnostics), c.valid) << c.source << " " << c.target;
        EXPECT_EQ(diagnostics.Size(), c.valid ? 0u : 1u);
        if (!c.valid)
        {
            EXPECT_EQ(diagnostics.GetEntries().begin()->line, 0);
        }
    }

    ParserChannelBindings into, from;
    ParserChannelBindings::Bind(into, 0, 0, true, nullptr);
    ParserChannelBindings::Bind(into, 0, 2, true, nullptr); // invalid: unchanged
    // Had target 2 been recorded, the mask would be 1 | 4 = 5.
    EXPECT_EQ(into.targetMask, 1);
    ParserChannelBindings::Bind(from, 3, 4, true, nullptr);
    ParserChannelBindings::Bind(from, 0, 2, false, nullptr); // not validated: recorded
    ParserChannelBindings::Bind(from, 6, -1, true, nullptr); // marks the source only
    EXPECT_EQ(from.sourceMask, (1 << 3) | (1 << 0) | (1 << 6));
    ParserChannelBindings::Merge(into, from);
    // sources is indexed by target; from binds nothing to target 0, so into keeps its own source
    // there.
    EXPECT_EQ(into.sources[0], 0);
    EXPECT_EQ(into.sources[4], 3);
    EXPECT_EQ(into.sources[2], 0);
    EXPECT_EQ(into.targetMask, (1 << 0) | (1 << 4) | (1 << 2));
    // Source 6 has no target, so its bit is not carried over: the result is 1 | 8 = 9, where a
    // plain OR of both source masks would give 73.
    EXPECT_EQ(into.sourceMask, (1 << 0) | (1 << 3));
}
