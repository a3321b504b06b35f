// The canvas script classes through their internal calls: the 16-bit sorting order, group
// alpha, the three UI vertex stream conversions on managed lists, the rect transform helpers and
// the main camera the canvases fall back on.
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <vector>

namespace CanvasApiTestCases
{
using System::Collections::Generic::List;
using namespace NuvraEngine;

namespace
{
template <class T>
std::vector<T> Items(List<T>* list)
{
    std::vector<T> out;
    for (const T& value : *list)
        out.push_back(value);
    return out;
}

UIVertex Vertex(float x, float y, uint8_t red)
{
    UIVertex vertex = UIVertex::simpleVert();
    vertex.position = Vector3{x, y, 0};
    vertex.color = Color32{red, 0, 0, 255};
    vertex.uv0 = Vector2{x / 10, y / 10};
    return vertex;
}

struct Streams
{
    List<Vector3>* positions = Runtime::New<List<Vector3>>();
    List<Color32>* colors = Runtime::New<List<Color32>>();
    List<Vector2>* uv0s = Runtime::New<List<Vector2>>();
    List<Vector2>* uv1s = Runtime::New<List<Vector2>>();
    List<Vector3>* normals = Runtime::New<List<Vector3>>();
    List<Vector4>* tangents = Runtime::New<List<Vector4>>();
    List<int32_t>* indices = Runtime::New<List<int32_t>>();
};
} // namespace

TEST_F(ApiTest, CanvasSortingOrderIsSixteenBitsAndGroupAlphaIsKept)
{
    GameObject* root = NewObject("Canvas");
    Canvas* canvas = Add<Canvas>(root);
    ASSERT_NE(canvas, nullptr);
    canvas->set_sortingOrder(40000);
    EXPECT_EQ(canvas->get_sortingOrder(), -25536);
    CanvasGroup* group = Add<CanvasGroup>(root);
    ASSERT_NE(group, nullptr);
    group->set_alpha(0.5f);
    EXPECT_FLOAT_EQ(group->get_alpha(), 0.5f);
}

TEST_F(ApiTest, SplitStreamsGivesSixChannelListsAndIndicesInOrder)
{
    auto* vertices = Runtime::New<List<UIVertex>>();
    for (int i = 0; i < 4; ++i)
        vertices->Add(Vertex(float(i % 2) * 10, float(i / 2) * 10, uint8_t(60 * i)));
    // The value type is registered: list storage holds whole 60-byte vertices.
    ASSERT_EQ(vertices->GetItems()->GetElementSize(), int32_t(sizeof(UIVertex)));
    Streams s;
    s.positions->Add(Vector3{9, 9, 9}); // replaced, not appended to
    CanvasRenderer::SplitUIVertexStreams(vertices, s.positions, s.colors, s.uv0s, s.uv1s, s.normals, s.tangents,
                                         s.indices);
    ASSERT_EQ(s.positions->GetCount(), 4);
    ASSERT_EQ(s.colors->GetCount(), 4);
    ASSERT_EQ(s.uv0s->GetCount(), 4);
    ASSERT_EQ(s.uv1s->GetCount(), 4);
    ASSERT_EQ(s.normals->GetCount(), 4);
    ASSERT_EQ(s.tangents->GetCount(), 4);
    EXPECT_EQ(Items(s.indices), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(Items(s.positions)[3].x, 10.0f);
    EXPECT_FLOAT_EQ(Items(s.positions)[3].y, 10.0f);
    EXPECT_EQ(Items(s.colors)[2].r, 120);
    EXPECT_FLOAT_EQ(Items(s.uv0s)[1].x, 1.0f);
    EXPECT_FLOAT_EQ(Items(s.normals)[0].z, -1.0f);
    EXPECT_FLOAT_EQ(Items(s.tangents)[0].w, -1.0f);
}

TEST_F(ApiTest, CreateStreamExpandsIndicesAndAnOutOfRangeIndexGivesNothing)
{
    auto* quad = Runtime::New<List<UIVertex>>();
    for (int i = 0; i < 4; ++i)
        quad->Add(Vertex(float(i % 2) * 10, float(i / 2) * 10, uint8_t(60 * i)));
    Streams s;
    CanvasRenderer::SplitUIVertexStreams(quad, s.positions, s.colors, s.uv0s, s.uv1s, s.normals, s.tangents, nullptr);
    for (int32_t index : {0, 1, 2, 2, 3, 0})
        s.indices->Add(index);
    auto* out = Runtime::New<List<UIVertex>>();
    CanvasRenderer::CreateUIVertexStream(out, s.positions, s.colors, s.uv0s, s.uv1s, s.normals, s.tangents, s.indices);
    ASSERT_EQ(out->GetCount(), 6);
    const std::vector<UIVertex> made = Items(out);
    EXPECT_EQ(made[3].color.r, 120);
    EXPECT_FLOAT_EQ(made[4].position.x, 10.0f);
    EXPECT_FLOAT_EQ(made[5].position.x, 0.0f);

    s.indices->Add(4); // one past the channel lists
    CanvasRenderer::CreateUIVertexStream(out, s.positions, s.colors, s.uv0s, s.uv1s, s.normals, s.tangents, s.indices);
    EXPECT_EQ(out->GetCount(), 0);
    // Null lists count as empty: nothing is read, nothing is written.
    CanvasRenderer::SplitUIVertexStreams(nullptr, s.positions, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(s.positions->GetCount(), 0);
}

TEST_F(ApiTest, RectTransformUtilityForwardsPointAndRectangle)
{
    GameObject* go = NewObject("Panel");
    RectTransform* rect = Add<RectTransform>(go);
    ASSERT_NE(rect, nullptr);
    rect->set_sizeDelta(Vector2{100.0f, 50.0f});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, Vector2{50.0f, 0.0f}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, Vector2{51.0f, 0.0f}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(nullptr, Vector2{0.0f, 0.0f}, nullptr));
    const Vector2 point = RectTransformUtility::PixelAdjustPoint(Vector2{1.25f, 2.5f}, rect, nullptr);
    EXPECT_EQ(point.x, 1.25f);
    EXPECT_EQ(point.y, 2.5f);
    const Rect r = RectTransformUtility::PixelAdjustRect(rect, nullptr);
    EXPECT_EQ(r.x, -50.0f);
    EXPECT_EQ(r.width, 100.0f);
    EXPECT_EQ(RectTransformUtility::PixelAdjustRect(nullptr, nullptr).width, 0.0f);
}

TEST_F(ApiTest, ScreenPointsMeetARectsPlaneInWorldAndLocalSpace)
{
    RectTransform* rect = Add<RectTransform>(NewObject("Panel"));
    ASSERT_NE(rect, nullptr);
    rect->set_position(Vector3{10.0f, 20.0f, 5.0f});
    // Without a camera the ray starts at (x, y, -100) and runs along +z.
    Vector3 world{};
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, Vector2{12.0f, 21.0f}, nullptr, world));
    EXPECT_NEAR(world.x, 12.0f, 1e-4f);
    EXPECT_NEAR(world.y, 21.0f, 1e-4f);
    EXPECT_NEAR(world.z, 5.0f, 1e-4f);
    Vector2 local{};
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, Vector2{12.0f, 21.0f}, nullptr, local));
    EXPECT_NEAR(local.x, 2.0f, 1e-4f);
    EXPECT_NEAR(local.y, 1.0f, 1e-4f);

    // Behind the ray's start the plane is missed, and both points stay zero.
    rect->set_position(Vector3{10.0f, 20.0f, -200.0f});
    world = Vector3{1.0f, 1.0f, 1.0f};
    local = Vector2{1.0f, 1.0f};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, Vector2{12.0f, 21.0f}, nullptr, world));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, Vector2{12.0f, 21.0f}, nullptr, local));
    EXPECT_EQ(world.x + world.y + world.z, 0.0f);
    EXPECT_EQ(local.x + local.y, 0.0f);
    EXPECT_THROW(RectTransformUtility::ScreenPointToWorldPointInRectangle(nullptr, Vector2{}, nullptr, world),
                 System::NullReferenceException*);
}
// The main camera is the first listed camera (depth order) that is enabled on an object tagged
// "MainCamera"; the answer follows every change of what it reads, also after it was asked once.
TEST_F(ApiTest, MainCameraIsTheFirstEnabledCameraOfTheTaggedListAndFollowsItsChanges)
{
    const auto tag = [](Component* component, const char* name) { component->get_gameObject()->set_tag(Text(name)); };
    EXPECT_EQ(Camera::get_main(), nullptr);
    Camera* back = Add<Camera>(NewObject("Back"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Camera::get_main(), nullptr);
    tag(back, "MainCamera");
    EXPECT_EQ(Camera::get_main(), back);
    EXPECT_EQ(Camera::get_main(), back);

    back->set_enabled(false);
    EXPECT_EQ(Camera::get_main(), nullptr);
    back->set_enabled(true);
    EXPECT_EQ(Camera::get_main(), back);
    tag(back, "Untagged");
    EXPECT_EQ(Camera::get_main(), nullptr);
    tag(back, "MainCamera");
    EXPECT_EQ(Camera::get_main(), back);

    // Of two tagged cameras the one filed first in the tagged list is the main one, whatever their
    // depths; a disabled one is passed over, and a re-tagged one goes to the list's end.
    Camera* front = Add<Camera>(NewObject("Front"));
    tag(front, "MainCamera");
    front->set_depth(-5.0f);
    EXPECT_EQ(Camera::get_main(), back);
    back->set_enabled(false);
    EXPECT_EQ(Camera::get_main(), front);
    back->set_enabled(true);
    EXPECT_EQ(Camera::get_main(), back);
    tag(back, "Untagged");
    tag(back, "MainCamera");
    EXPECT_EQ(Camera::get_main(), front);
    front->get_gameObject()->SetActive(false);
    EXPECT_EQ(Camera::get_main(), back);
    front->get_gameObject()->SetActive(true);
    EXPECT_EQ(Camera::get_main(), back);

    // A destroyed camera is never answered.
    Object::DestroyImmediate(back->get_gameObject());
    EXPECT_EQ(Camera::get_main(), front);
    Object::DestroyImmediate(front);
    EXPECT_EQ(Camera::get_main(), nullptr);
}
} // namespace CanvasApiTestCases
