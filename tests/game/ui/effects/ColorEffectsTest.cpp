// The game's colour mesh effects: each blend mode on a vertex colour, the gradients over the
// geometry's bounds (which always hold the pivot), the alpha they keep, what an inactive effect
// or empty geometry leaves, and the refresh of the graphic.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/ui/VertexHelper.h"
#include "game/ui/effects/BlendColor.h"
#include "game/ui/effects/GradientColor.h"
#include "platform/runtime/New.h"
#include "tests/engine/ui/api/UITestSupport.h"

#include <string>
#include <vector>

namespace ColorEffectsTestCases
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;

namespace
{
std::string Bytes(Color32 c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

class ColorEffectsTest : public UITest
{
protected:
    ColorEffectsTest() : helper(Runtime::New<NUI::VertexHelper>()) { canvas = MakeCanvas("Canvas"); }
    ~ColorEffectsTest() override { helper->Dispose(); }

    // A quad from (left, bottom) to (right, top) in one colour: 4 vertices, 6 indices.
    void AddQuad(float left, float bottom, float right, float top, Color32 color)
    {
        helper->AddVertex(Vector3{left, bottom, 0}, color, Vector2{0, 0});
        helper->AddVertex(Vector3{left, top, 0}, color, Vector2{0, 1});
        helper->AddVertex(Vector3{right, top, 0}, color, Vector2{1, 1});
        helper->AddVertex(Vector3{right, bottom, 0}, color, Vector2{1, 0});
        helper->AddTriangle(0, 1, 2);
        helper->AddTriangle(2, 3, 0);
    }
    // The colour of the first vertex at (x, y).
    std::string ColorAt(float x, float y) const
    {
        UIVertex v{};
        for (int32_t i = 0; i < helper->vertexCount(); ++i)
        {
            helper->ReadVertex(v, i);
            if (v.position.x == x && v.position.y == y)
                return Bytes(v.color);
        }
        return "none";
    }
    template <class T>
    T* MakeEffect(const char* name)
    {
        return Add<T>(MakeGraphic<CountedVertsGraphic>(name, canvas)->get_gameObject());
    }

    NUI::VertexHelper* helper;
    GameObject* canvas = nullptr;
};
} // namespace

TEST_F(ColorEffectsTest, BlendModesCombineRedGreenAndBlueAndKeepTheVertexAlpha)
{
    struct Case
    {
        BlendColor::BlendMode mode;
        Color color;
        Color32 vertex;
        const char* expected;
    };
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const Case cases[] = {
        {BlendColor::BlendMode::Multiply, grey, {200, 255, 0, 77}, "100,127,0,77"},
        {BlendColor::BlendMode::Add, grey, {200, 100, 0, 77}, "255,227,127,77"},
        {BlendColor::BlendMode::Subtract, grey, {200, 100, 0, 77}, "72,0,0,77"},
        {BlendColor::BlendMode::Replace, Color{0.2f, 0.4f, 0.6f, 0.0f}, {1, 2, 3, 77}, "51,102,153,77"},
        {BlendColor::BlendMode(7), grey, {200, 100, 0, 77}, "200,100,0,77"},
    };
    BlendColor* blend = MakeEffect<BlendColor>("blend");
    EXPECT_EQ(blend->blendMode, BlendColor::BlendMode::Multiply);
    EXPECT_TRUE(blend->color == grey);
    for (const Case& c : cases)
    {
        helper->Clear();
        AddQuad(0, 0, 10, 10, c.vertex);
        blend->blendMode = c.mode;
        blend->color = c.color;
        blend->ModifyMesh(helper);
        // Rebuilt from the triangle stream, whatever the mode: one vertex per index.
        ASSERT_EQ(helper->vertexCount(), 6) << int(c.mode);
        EXPECT_EQ(ColorAt(10, 10), c.expected) << "mode " << int(c.mode);
    }
}

TEST_F(ColorEffectsTest, GradientsRunOverBoundsThatHoldThePivot)
{
    using Direction = GradientColor::Direction;
    struct Case
    {
        const char* name;
        Direction direction;
        float left, bottom, right, top; // the quad, white
        float x, y;                     // the corner looked at
        const char* expected;
    };
    const Case cases[] = {
        // Centred element, both gradients (the defaults): white x top (white) x right (blue).
        {"both, top right", Direction::Both, -50, -25, 50, 25, 50, 25, "0,0,255,200"},
        {"both, top left", Direction::Both, -50, -25, 50, 25, -50, 25, "255,0,0,200"},
        {"both, bottom right", Direction::Both, -50, -25, 50, 25, 50, -25, "0,0,0,200"},
        {"vertical, top", Direction::Vertical, -50, -25, 50, 25, 50, 25, "255,255,255,200"},
        {"vertical, bottom", Direction::Vertical, -50, -25, 50, 25, -50, -25, "0,0,0,200"},
        {"horizontal, left", Direction::Horizontal, -50, -25, 50, 25, -50, -25, "255,0,0,200"},
        // Pivot at the bottom-left corner: the gradients span the element exactly.
        {"pivot corner, left", Direction::Horizontal, 0, 0, 100, 50, 0, 50, "255,0,0,200"},
        // Wholly right of the pivot: the bounds still start at 0, so x = 100 is half way.
        {"right of pivot, near", Direction::Horizontal, 100, 0, 200, 50, 100, 0, "127,0,127,200"},
        {"right of pivot, far", Direction::Horizontal, 100, 0, 200, 50, 200, 0, "0,0,255,200"},
        // Flat geometry has no height: the vertical gradient keeps the bottom colour, no failure.
        {"flat", Direction::Vertical, 0, 0, 100, 0, 100, 0, "0,0,0,200"},
        {"unknown direction", Direction(9), -50, -25, 50, 25, 50, 25, "255,255,255,200"},
    };
    GradientColor* gradient = MakeEffect<GradientColor>("gradient");
    EXPECT_EQ(gradient->direction, Direction::Both);
    for (const Case& c : cases)
    {
        helper->Clear();
        AddQuad(c.left, c.bottom, c.right, c.top, Color32{255, 255, 255, 200});
        gradient->direction = c.direction;
        gradient->ModifyMesh(helper);
        EXPECT_EQ(helper->vertexCount(), 6) << c.name;
        EXPECT_EQ(ColorAt(c.x, c.y), c.expected) << c.name;
    }
}

TEST_F(ColorEffectsTest, InactiveEffectsAndEmptyGeometryAreLeftAlone)
{
    BlendColor* blend = MakeEffect<BlendColor>("blend");
    GradientColor* gradient = MakeEffect<GradientColor>("gradient");
    blend->set_enabled(false);
    gradient->set_enabled(false);
    AddQuad(0, 0, 10, 10, Color32{200, 100, 50, 255});
    blend->ModifyMesh(helper);
    gradient->ModifyMesh(helper);
    EXPECT_EQ(helper->vertexCount(), 4);
    EXPECT_EQ(helper->indexCount(), 6);
    EXPECT_EQ(ColorAt(10, 10), "200,100,50,255");

    blend->set_enabled(true);
    gradient->set_enabled(true);
    helper->Clear();
    blend->ModifyMesh(helper);
    gradient->ModifyMesh(helper);
    EXPECT_EQ(helper->vertexCount(), 0);
    EXPECT_EQ(helper->indexCount(), 0);
}

TEST_F(ColorEffectsTest, SettingsApplyAtTheNextRebuildAfterARefresh)
{
    auto* graphic = MakeGraphic<CountedVertsGraphic>("quad", canvas);
    BlendColor* blend = Add<BlendColor>(graphic->get_gameObject());
    Rebuild();
    ASSERT_EQ(NUI::Graphic::get_workerMesh()->get_vertexCount(), 6);
    EXPECT_EQ(Bytes(NUI::Graphic::get_workerMesh()->get_colors32()->At(0)), "127,127,127,255");

    // A setting alone dirties nothing; the refresh does.
    blend->blendMode = BlendColor::BlendMode::Replace;
    blend->color = Color::red();
    EXPECT_FALSE(graphic->IsVerticesDirty());
    blend->Refresh();
    EXPECT_TRUE(graphic->IsVerticesDirty());
    Rebuild();
    EXPECT_EQ(Bytes(NUI::Graphic::get_workerMesh()->get_colors32()->At(0)), "255,0,0,255");

    // Without a graphic on the object the refresh does nothing.
    GameObject* bare = MakeElement("bare", canvas, 0, 0, 10, 10);
    GradientColor* lone = Add<GradientColor>(bare);
    EXPECT_NO_THROW(lone->Refresh());
    EXPECT_EQ(CountLogged("Exception"), 0);
}
} // namespace ColorEffectsTestCases
