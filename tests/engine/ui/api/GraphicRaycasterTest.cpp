// The graphic raycaster over canvases of the 320 x 480 test screen: front-to-back order by depth,
// what it never hits, the viewport edges, reversed world canvases and physics objects in front of a
// camera canvas (the tests bind their own physics queries); and the cache of interface casts the
// raycast filters are found through.
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/scripting/api/physics/Physics2D.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/internal/InterfaceCast.h"
#include "platform/runtime/New.h"
#include "tests/engine/ui/api/UITestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace GraphicRaycasterTestCases
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;
using System::Collections::Generic::List;

namespace
{
// The distance of the test's physics object, or a miss below zero.
float g_BlockerDistance = -1.0f;

int32_t FakeRaycast(Vector3*, Vector3*, RaycastHit* hit, float maxDistance, int32_t, int32_t)
{
    if (g_BlockerDistance < 0.0f || g_BlockerDistance > maxDistance)
        return 0;
    hit->m_Distance = g_BlockerDistance;
    return 1;
}

void FakeRaycast2D(Vector2*, Vector2*, float, int32_t, float, float, RaycastHit2D* hit)
{
    *hit = RaycastHit2D{};
}

class GraphicRaycasterTest : public UITest
{
protected:
    GraphicRaycasterTest()
    {
        RegisterInternalCall("NuvraEngine.Physics::INTERNAL_CALL_Internal_Raycast",
                             reinterpret_cast<const void*>(&FakeRaycast));
        RegisterInternalCall("NuvraEngine.Physics2D::INTERNAL_CALL_Internal_Raycast",
                             reinterpret_cast<const void*>(&FakeRaycast2D));
        g_BlockerDistance = -1.0f;
        results = Runtime::New<List<NUI::RaycastResult>>();
        pointer = Runtime::New<NUI::PointerEventData>(nullptr);
    }
    // Hits at a screen point, in the raycaster's order.
    std::vector<std::string> Hits(NUI::GraphicRaycaster* raycaster, float x, float y)
    {
        results->Clear();
        pointer->position = Vector2{x, y};
        raycaster->Raycast(pointer, results);
        std::vector<std::string> names;
        for (int32_t i = 0; i < results->GetCount(); ++i)
            names.push_back(Utf8(results->Get(i).gameObject->get_name()));
        return names;
    }

    List<NUI::RaycastResult>* results;
    NUI::PointerEventData* pointer;
};
} // namespace

TEST_F(GraphicRaycasterTest, OverlayHitsComeDrawnLastFirstAtDistanceZeroAndTargetsOffAreNeverHit)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* raycaster = Add<NUI::GraphicRaycaster>(canvas);
    raycaster->set_blockingObjects(NUI::GraphicRaycaster::BlockingObjects::All); // ignored on overlays
    MakeGraphic<NUI::RawImage>("back", canvas, 0, 0, 100, 100);
    MakeGraphic<NUI::RawImage>("front", canvas, 20, 0, 100, 100);
    auto* off = MakeGraphic<NUI::RawImage>("off", canvas, 0, 0, 300, 300);
    off->set_raycastTarget(false);
    DrawFrame();
    ASSERT_GE(off->get_depth(), 0);
    EXPECT_EQ(raycaster->get_eventCamera(), nullptr);
    EXPECT_EQ(Hits(raycaster, 160 + 10, 240), (std::vector<std::string>{"front", "back"}));
    EXPECT_FLOAT_EQ(results->Get(0).distance, 0.0f);
    EXPECT_FLOAT_EQ(results->Get(1).index, 1.0f);
    EXPECT_GT(results->Get(0).depth, results->Get(1).depth);
    EXPECT_EQ(Hits(raycaster, 160 - 45, 240), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(Hits(raycaster, 10, 10).empty());
    EXPECT_EQ(raycaster->get_sortOrderPriority(), 0);
}

TEST_F(GraphicRaycasterTest, ManyHitsComeDrawnLastFirstPastTheInsertionSortsSize)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* raycaster = Add<NUI::GraphicRaycaster>(canvas);
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i)
    {
        const std::string name = "g" + std::to_string(i);
        // Left and right of the centre in turn, so the hits are not met in depth order.
        MakeGraphic<NUI::RawImage>(name.c_str(), canvas, i % 2 == 0 ? -float(i) : float(i), 0, 200, 100);
        expected.insert(expected.begin(), name);
    }
    DrawFrame();
    EXPECT_EQ(Hits(raycaster, 160, 240), expected);
}

namespace
{
struct CastProbe
{
    virtual ~CastProbe() = default;
};
struct CastInterface
{
    virtual ~CastInterface() = default;
    virtual int Id() const = 0;
};
struct CastPadding
{
    virtual ~CastPadding() = default;
    int64_t pad = 0;
};
template <int N>
struct CastType : CastProbe, CastPadding
{
};
// Odd types carry the interface after a base, so that it lies at an offset in the object.
template <int N>
struct CastTypeWith : CastProbe, CastPadding, CastInterface
{
    int Id() const override { return N; }
};

template <int... N>
std::vector<CastProbe*> CastObjects(std::integer_sequence<int, N...>)
{
    return {(N % 2 == 0 ? static_cast<CastProbe*>(new CastType<N>()) : static_cast<CastProbe*>(new CastTypeWith<N>()))...};
}
} // namespace

// More types than the cache has entries, asked in turn several times: every answer is
// dynamic_cast's, whichever entries the types share or take from each other.
TEST(UIInterfaceCastTest, AnswersAsDynamicCastForManyTypesInTurn)
{
    std::vector<CastProbe*> objects = CastObjects(std::make_integer_sequence<int, 90>());
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < objects.size(); ++i)
        {
            CastInterface* cached = NUI::internal::InterfaceOf<CastInterface>(objects[i]);
            ASSERT_EQ(cached, dynamic_cast<CastInterface*>(objects[i])) << "type " << i << " round " << round;
            if (cached != nullptr)
            {
                EXPECT_EQ(cached->Id(), int(i));
            }
        }
    EXPECT_EQ(NUI::internal::InterfaceOf<CastInterface>(static_cast<CastProbe*>(nullptr)), nullptr);
    for (CastProbe* object : objects)
        delete object;
}

TEST_F(GraphicRaycasterTest, TheViewportEdgeIsInsideAndJustBeyondItNothingIsTested)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* raycaster = Add<NUI::GraphicRaycaster>(canvas);
    MakeGraphic<NUI::RawImage>("wide", canvas, 0, 0, 400, 100);
    DrawFrame();
    EXPECT_EQ(Hits(raycaster, 320.0f, 240), (std::vector<std::string>{"wide"})); // viewport x = 1
    EXPECT_TRUE(Hits(raycaster, 320.0f * 1.0001f, 240).empty());
    EXPECT_TRUE(Hits(raycaster, -0.5f, 240).empty());
}

TEST_F(GraphicRaycasterTest, AGraphicTheCanvasDoesNotDrawIsNeverHit)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* raycaster = Add<NUI::GraphicRaycaster>(canvas);
    MakeGraphic<NUI::RawImage>("undrawn", canvas, 0, 0, 100, 100);
    // Registered with the canvas but not yet placed in its draw order: depth -1.
    Rebuild();
    EXPECT_TRUE(Hits(raycaster, 160, 240).empty());
}
TEST_F(GraphicRaycasterTest, AWorldCanvasTurnedAroundIsHitOnlyWhenReversedGraphicsCount)
{
    GameObject* cameraObject = NewObject("camera");
    Camera* camera = Add<Camera>(cameraObject);
    cameraObject->get_transform()->set_position(Vector3{0.0f, 0.0f, -10.0f});
    GameObject* canvas = MakeCanvas("World", RenderMode::WorldSpace);
    canvas->GetComponent<Canvas>()->set_worldCamera(camera);
    canvas->GetComponent<RectTransform>()->set_sizeDelta(Vector2{4.0f, 4.0f});
    auto* raycaster = Add<NUI::GraphicRaycaster>(canvas);
    MakeGraphic<NUI::RawImage>("panel", canvas, 0, 0, 2, 2);
    DrawFrame();
    EXPECT_EQ(raycaster->get_eventCamera(), camera);
    ASSERT_EQ(Hits(raycaster, 160, 240), (std::vector<std::string>{"panel"}));
    // Measured from the ray's origin on the near plane (0.3 in front of the camera).
    EXPECT_NEAR(results->Get(0).distance, 10.0f - camera->get_nearClipPlane(), 1e-3f);

    canvas->get_transform()->set_rotation(Quaternion::AngleAxis(180.0f, Vector3::up()));
    DrawFrame();
    EXPECT_TRUE(raycaster->get_ignoreReversedGraphics());
    EXPECT_TRUE(Hits(raycaster, 160, 240).empty());
    raycaster->set_ignoreReversedGraphics(false);
    EXPECT_EQ(Hits(raycaster, 160, 240), (std::vector<std::string>{"panel"}));
}

TEST_F(GraphicRaycasterTest, ACollidersHitInFrontOfACameraCanvasDropsOnlyTheGraphicsBehindIt)
{
    GameObject* cameraObject = NewObject("camera");
    Camera* camera = Add<Camera>(cameraObject);
    auto canvasAt = [&](const char* name, float distance) {
        GameObject* canvas = MakeCanvas(name, RenderMode::ScreenSpaceCamera);
        canvas->GetComponent<Canvas>()->set_worldCamera(camera);
        canvas->GetComponent<Canvas>()->set_planeDistance(distance);
        MakeGraphic<NUI::RawImage>(name, canvas, 0, 0, 100, 100);
        return Add<NUI::GraphicRaycaster>(canvas);
    };
    NUI::GraphicRaycaster* far = canvasAt("far", 10.0f);
    NUI::GraphicRaycaster* near = canvasAt("near", 3.0f);
    DrawFrame();
    g_BlockerDistance = 5.0f;
    far->set_blockingObjects(NUI::GraphicRaycaster::BlockingObjects::ThreeD);
    near->set_blockingObjects(NUI::GraphicRaycaster::BlockingObjects::ThreeD);
    EXPECT_TRUE(Hits(far, 160, 240).empty());
    EXPECT_EQ(Hits(near, 160, 240), (std::vector<std::string>{"near"}));
    far->set_blockingObjects(NUI::GraphicRaycaster::BlockingObjects::None);
    EXPECT_EQ(Hits(far, 160, 240), (std::vector<std::string>{"far"}));
}
} // namespace GraphicRaycasterTestCases
