// The helpers that colour texts, on a text in an active game object: a changed colour asks for the
// text's vertices again, an unchanged one does not.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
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
    ASSERT_TRUE(text->IsActive());
    g_VertexRequests = 0;
    text->RegisterDirtyVerticesCallback(static_cast<EngineAction*>(
        System::Delegate::Of<&CountVertexRequest>(Runtime::ClassOf<EngineAction>(), nullptr)));
    GameUtil::SetGradeTextColors(3, text);
    EXPECT_TRUE(text->get_color() == ColorTable::Entry(1));
    EXPECT_TRUE(text->IsVerticesDirty());
    EXPECT_EQ(g_VertexRequests, 1);
    GameUtil::SetGradeTextColors(3, text);
    EXPECT_EQ(g_VertexRequests, 1) << "the same colour again asks for nothing";
}
