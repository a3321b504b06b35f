// The helpers that colour texts, on a text in an active game object: a changed colour asks for the
// text's vertices again, an unchanged one does not; a gradient effect beside the text takes the
// grade's two colours.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/ui/effects/GradientColor.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the tests of this file, so each one sets it to 0 before it registers the callback. It
// is a global because the callback is a free function with no object to count in.
int g_VertexRequests = 0;
void CountVertexRequest() { ++g_VertexRequests; }

class GameUtilTextColourTest : public ApiTest
{
};
} // namespace

TEST_F(GameUtilTextColourTest, GradeColoursRedrawAnActiveText)
{
    using NuvraEngine::Events::EngineAction;
    auto* text = Add<NuvraEngine::UI::Text>(NewObject("grade"));
    ASSERT_NE(text, nullptr);
    // The redraw request is tested on an active text, so a text that is not active ends the test
    // here and not at a misleading count.
    ASSERT_TRUE(text->IsActive());
    g_VertexRequests = 0;
    // Registered before the colour changes, or the first request would go uncounted. The
    // delegate's target is null because CountVertexRequest() belongs to no object.
    text->RegisterDirtyVerticesCallback(static_cast<EngineAction*>(
        System::Delegate::Of<&CountVertexRequest>(Runtime::ClassOf<EngineAction>(), nullptr)));
    GameUtil::SetGradeTextColors(3, text);
    EXPECT_TRUE(text->get_color() == ColorTable::Entry(1));
    EXPECT_TRUE(text->IsVerticesDirty());
    EXPECT_EQ(g_VertexRequests, 1);
    // The count stays at 1: grade 3 gives entry 1 again, which the text already has.
    GameUtil::SetGradeTextColors(3, text);
    EXPECT_EQ(g_VertexRequests, 1) << "the same colour again asks for nothing";
}

TEST_F(GameUtilTextColourTest, GradeColoursFillTheTextsGradient)
{
    using NuvraEngine::Events::EngineAction;
    NuvraEngine::GameObject* object = NewObject("gradient");
    auto* text = Add<NuvraEngine::UI::Text>(object);
    auto* gradient = Add<GradientColor>(object);
    ASSERT_NE(gradient, nullptr);
    // Set to Horizontal, and the left and right colours saved, so the end of the test can show
    // that the helper writes the top and bottom colours and leaves the rest of the gradient alone.
    gradient->direction = GradientColor::Direction::Horizontal;
    const NuvraEngine::Color left = gradient->leftColor;
    const NuvraEngine::Color right = gradient->rightColor;
    g_VertexRequests = 0;
    text->RegisterDirtyVerticesCallback(static_cast<EngineAction*>(
        System::Delegate::Of<&CountVertexRequest>(Runtime::ClassOf<EngineAction>(), nullptr)));
    struct Case
    {
        int32_t grade;
        NuvraEngine::Color top;
        NuvraEngine::Color bottom;
    };
    // The top colour is one of two: entry 1 for grades 3 and 14, gold for 7 and 20. The bottom
    // colour differs in all four cases, so a gradient left over from the case before fails.
    const NuvraEngine::Color gold = ColorTable::FromBytes(255, 255, 70, 255);
    const Case cases[] = {
        {3, ColorTable::Entry(1), ColorTable::FromBytes(165, 180, 195, 255)},
        {7, gold, ColorTable::FromBytes(30, 165, 60, 255)},
        {14, ColorTable::Entry(1), ColorTable::FromBytes(140, 15, 255, 255)},
        {20, gold, ColorTable::FromBytes(255, 60, 30, 255)},
    };
    // The count after the last case, starting at 0 like the counter. Each case must only raise it,
    // so a grade that asks for vertices more than once, say for the text and for the gradient,
    // passes as well.
    int32_t requests = 0;
    for (const Case& c : cases)
    {
        GameUtil::SetGradeTextColors(c.grade, text);
        EXPECT_TRUE(text->get_color() == ColorTable::Entry(1)) << c.grade;
        EXPECT_TRUE(gradient->topColor == c.top) << c.grade;
        EXPECT_TRUE(gradient->bottomColor == c.bottom) << c.grade;
        // The plain colour stays entry 1, yet the new gradient is drawn.
        EXPECT_GT(g_VertexRequests, requests) << c.grade;
        requests = g_VertexRequests;
    }
    // Checked once after all four grades, so a change made by any of them and not undone shows up
    // here.
    EXPECT_EQ(gradient->direction, GradientColor::Direction::Horizontal);
    EXPECT_TRUE(gradient->leftColor == left);
    EXPECT_TRUE(gradient->rightColor == right);
}
