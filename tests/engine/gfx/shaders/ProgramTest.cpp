/*
 * Checks how a Program picks one of its SubProgram variants for a requested keyword set.
 * FindBestMatchingVariant is tested alone first, as pure scoring over lists of sets. The other
 * tests go through FindSubProgram, which builds on that choice: it creates the GPU program, caches
 * the answer on success and puts sets on an excluded list on failure, so each call can change what
 * the next one returns. ScopedShaderTestDevice stands in for the renderer, and its renderer type
 * decides whether unusable variants are excluded at all.
 */
#include "engine/gfx/shaders/Program.h"

#include "engine/gfx/shaders/SubProgram.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace
{
using Marliq::Program;
using Marliq::SubProgram;

constexpr int A = 40, B = 41, C = 42, X = 43;

ShaderKeywordSet Set(std::initializer_list<int> indices)
{
    ShaderKeywordSet set;
    for (const int index : indices)
        set.Enable(index);
    return set;
}

// Returns a bare heap pointer that the tests pass to AddSubProgram and never delete themselves.
// The text decides the outcome on the test device: in these tests "ok ..." yields a GPU program,
// while "bad ..." and "none" do not.
SubProgram* Variant(const char* text, const ShaderKeywordSet& keywords)
{
    SubProgram* sub = new SubProgram(text, nullptr);
    sub->SetKeywords(keywords);
    return sub;
}
} // namespace

TEST(ProgramTest, BestVariantScoresMatchesAgainstSixteenPerExtraKeywordAndTiesKeepTheFirst)
{
    struct Case
    {
        const char* what;
        ShaderKeywordSet requested;
        std::vector<ShaderKeywordSet> candidates;
        std::vector<ShaderKeywordSet> excluded;
        int expected;
    };
    ShaderKeywordSet high;
    // Index 127 lies beyond the first 64 bits, so a comparison that looked at the low word alone
    // would score `high` like the empty set and answer 0 instead of 1.
    high.Enable(127);
    // The score is the number of shared keywords minus 16 for each keyword the variant has but the
    // request lacks. In the tie row both candidates get 1 - 16 = -15, so the lower index wins; in
    // the foreign-keyword row {B} gets -16 and loses to the empty set's 0. The answer is an index
    // into the candidates, or -1 when none is left.
    const Case cases[] = {
        {"{A} beats {A, B, X} (1 against -14)", Set({A, B}), {Set({A}), Set({A, B, X})}, {}, 0},
        {"no keywords beat a foreign one", Set({A}), {Set({B}), Set({})}, {}, 1},
        {"a tie keeps the first", Set({A}), {Set({A, B}), Set({A, C})}, {}, 0},
        {"an excluded best gives the next", Set({A, B}), {Set({A}), Set({A, B})}, {Set({A, B})}, 0},
        {"all excluded", Set({A}), {Set({A})}, {Set({A})}, -1},
        {"no candidates", Set({A}), {}, {}, -1},
        {"the high word counts", high, {Set({}), high}, {}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Program::FindBestMatchingVariant(c.requested, c.candidates, c.excluded), c.expected) << c.what;
}

TEST(ProgramTest, AnswersAreCachedWithTheVariantsOwnSet)
{
    ScopedShaderTestDevice scoped;
    Program* program = new Program(2, 1);
    program->AddSubProgram(Variant("ok A", Set({A})));
    program->AddSubProgram(Variant("ok ABX", Set({A, B, X})));
    ASSERT_TRUE(program->IsUsable());

    ShaderKeywordSet used;
    int status = -1;
    SubProgram* first = program->FindSubProgram(Set({A, B}), used, status);
    ASSERT_EQ(first, program->GetSubProgram(0));
    EXPECT_EQ(status, Program::kFound);
    // `used` reports the keywords of the chosen variant, {A}, and not the requested {A, B}.
    EXPECT_EQ(used, Set({A}));
    EXPECT_NE(first->GetGpuProgram(), nullptr);
    EXPECT_TRUE(first->GetText().empty()); // emptied once the GPU program exists
    EXPECT_EQ(scoped.device->creations, 1);

    // Cleared so that the next check proves a cached answer writes `used` again; the unchanged
    // creation count shows that no second GPU program was made.
    used = ShaderKeywordSet();
    EXPECT_EQ(program->FindSubProgram(Set({A, B}), used, status), first);
    EXPECT_EQ(used, Set({A}));
    EXPECT_EQ(program->GetCachedAnswerCount(), 1u);
    EXPECT_EQ(scoped.device->creations, 1);
    program->ReleaseDeleting();
}

TEST(ProgramTest, FailingVariantsAreExcludedUntilNoneIsLeftAndNoneStaysCachedUntilRemoval)
{
    ScopedShaderTestDevice scoped;
    Program* program = new Program(2, 1);
    program->AddSubProgram(Variant("bad A", Set({A})));
    program->AddSubProgram(Variant("none", Set({})));

    ShaderKeywordSet used;
    int status = 0;
    // A failed call still returns the variant it tried, but reports kFailed and caches nothing, so
    // that the same request can move on to another variant next time.
    EXPECT_EQ(program->FindSubProgram(Set({A}), used, status), program->GetSubProgram(0));
    EXPECT_EQ(status, Program::kFailed);
    EXPECT_EQ(program->GetCachedAnswerCount(), 0u);
    ASSERT_EQ(program->GetExcludedSets().size(), 1u); // the request and the variant's set are one
    EXPECT_EQ(program->GetExcludedSets()[0], Set({A}));

    // The next best (no keywords) makes no GPU program either.
    EXPECT_EQ(program->FindSubProgram(Set({A}), used, status), program->GetSubProgram(1));
    EXPECT_EQ(status, Program::kFailed);
    EXPECT_EQ(program->GetExcludedSets().size(), 2u);

    // Every variant excluded: none, cached.
    EXPECT_EQ(program->FindSubProgram(Set({A}), used, status), nullptr);
    // Having no variant left counts as a settled answer: the status is kFound with a null result,
    // and `used` holds the request itself. Callers must therefore check the pointer as well as the
    // status.
    EXPECT_EQ(status, Program::kFound);
    EXPECT_EQ(used, Set({A}));
    EXPECT_EQ(program->GetCachedAnswerCount(), 1u);
    EXPECT_EQ(program->FindSubProgram(Set({A}), used, status), nullptr);

    // The cached null answer has to go with the removed variant, or it would outlive the list of
    // variants it was worked out from.
    program->RemoveVariants({Set({A})});
    EXPECT_EQ(program->GetCachedAnswerCount(), 0u);
    EXPECT_EQ(program->GetSubProgramCount(), 1);
    EXPECT_EQ(program->GetKeywordSets()[0], Set({}));
    program->RemoveVariants({Set({})});
    EXPECT_FALSE(program->IsUsable());
    program->ReleaseDeleting();
}

TEST(ProgramTest, WithoutARealRendererNoVariantIsExcluded)
{
    ScopedShaderTestDevice scoped(kGfxRendererNull);
    Program* program = new Program(1, 1);
    SubProgram* bad = Variant("bad", Set({A}));
    // Created before it is offered, so the variant is already known to be unusable when
    // AddSubProgram sees it. In the failing-variants test above, the bad variants are added
    // uncreated and are accepted.
    bad->CreateGpuProgram();
    program->AddSubProgram(bad); // kept: unusable programs are only excluded on a real renderer
    ASSERT_EQ(program->GetSubProgramCount(), 1);
    ShaderKeywordSet used;
    int status = 0;
    EXPECT_EQ(program->FindSubProgram(Set({A}), used, status), bad);
    EXPECT_EQ(status, Program::kFound);
    EXPECT_TRUE(program->GetExcludedSets().empty());
    program->ReleaseDeleting();
}

TEST(ProgramTest, AnOfferedUnusableVariantIsExcludedAtOnceOnARealRenderer)
{
    ScopedShaderTestDevice scoped;
    Program* program = new Program(2, 1);
    SubProgram* bad = Variant("bad", Set({B}));
    bad->CreateGpuProgram();
    program->AddSubProgram(bad);
    EXPECT_EQ(program->GetSubProgramCount(), 0);
    EXPECT_FALSE(program->IsUsable());
    ASSERT_EQ(program->GetExcludedSets().size(), 1u);
    EXPECT_EQ(program->GetExcludedSets()[0], Set({B}));
    // Keyword index 6 is what makes UsesShadowKeywords true after the update; the excluded {B}
    // variant does not stop a later good one from being added.
    program->AddSubProgram(Variant("ok", Set({6}))); // SHADOWS_DEPTH
    program->UpdateShadowKeywordUse();
    EXPECT_TRUE(program->UsesShadowKeywords());
    program->ReleaseDeleting();
}
