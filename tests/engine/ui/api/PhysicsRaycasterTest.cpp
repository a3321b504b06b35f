// The 3D and 2D physics raycasters over physics queries the tests answer themselves: a scripted
// scene of colliders on game objects (hits by layer, in a scrambled order; each collider's script
// wrapper stands on its object's transform, as the physics module is not there), sprite
// renderers and the project's sorting layers "Back", "Default" and "Front".
#include "engine/core/Objects/TagManager.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/renderers/SpriteRenderer.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/scripting/api/physics/Physics2D.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/Physics2DRaycaster.h"
#include "engine/ui/events/PhysicsRaycaster.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/core/Objects/TapeTransfer.h"
#include "tests/engine/ui/api/UITestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace PhysicsRaycasterTestCases
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;
using System::Collections::Generic::List;

namespace
{
// The tests run the 3D and 2D raycasters against scripted physics queries and check which objects
// are reported and in what order. Body makes a collider and adds it to a global hit list; the
// registered query functions filter that list by layer mask, note what they were asked and return
// the hits unsorted. A raycaster turns them into results, which Names reads back as object names.
// The list outlives a test, so the fixture's constructor empties it. Hits hold the colliders'
// common base class, so a test must pair Collider bodies with the 3D raycaster and Collider2D
// bodies with the 2D one.
struct SceneHit
{
    Component* collider;
    float distance;
};
// The hits of the next cast, in the scene's (unsorted) order, and what the last cast asked for.
std::vector<SceneHit> g_Hits;
// Written by the queries and not reset between tests, so these mean something only after a cast in
// the same test. The 2D query leaves the length alone.
int32_t g_LastMask = 0;
float g_LastLength = 0.0f;

bool OnMaskedLayer(Component* collider, int32_t mask)
{
    // The shift is done unsigned because masks such as ~(1 << 8) are negative as int32_t. For that
    // mask layer 8 gives bit 0 and is dropped, while layer 0 gives 1 and is kept. The layer must
    // lie in 0..31.
    return ((static_cast<uint32_t>(mask) >> collider->get_gameObject()->get_layer()) & 1u) != 0;
}

// The hits on the mask's layers as the query's array, each made by `make`.
template <class Hit, class Make>
System::ArrayOf<Hit>* HitsOnLayers(int32_t mask, Make make)
{
    // Collected first because the array needs its length when it is made. Without a match the
    // query answers an empty array, not null.
    std::vector<Hit> found;
    for (const SceneHit& hit : g_Hits)
        if (OnMaskedLayer(hit.collider, mask))
            found.push_back(make(hit));
    auto* array = System::ArrayOf<Hit>::New(static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        array->At(static_cast<int32_t>(i)) = found[i];
    return array;
}

// Origin and direction are ignored: each body on the mask's layers is hit wherever the pointer is.
// The registration drops the function's type, so the compiler cannot check this parameter list
// against the caller's.
System::ArrayOf<RaycastHit>* SceneRaycastAll(Vector3*, Vector3*, float length, int32_t mask, int32_t)
{
    g_LastMask = mask;
    g_LastLength = length;
    return HitsOnLayers<RaycastHit>(mask, [](const SceneHit& hit) {
        RaycastHit record{};
        record.m_Distance = hit.distance;
        // The distance is repeated in z, so a test can tell that a result's point and distance
        // still come from the same hit after sorting.
        record.m_Point = Vector3{0.0f, 0.0f, hit.distance};
        record.m_Normal = Vector3{0.0f, 0.0f, -1.0f};
        record.m_Collider = static_cast<Collider*>(hit.collider);
        return record;
    });
}

System::ArrayOf<RaycastHit2D>* SceneRaycastAll2D(Vector2*, Vector2*, float, int32_t mask, float, float)
{
    g_LastMask = mask;
    return HitsOnLayers<RaycastHit2D>(mask, [](const SceneHit& hit) {
        RaycastHit2D record{};
        record.m_Point = Vector2{1.0f, 2.0f};
        record.m_Normal = Vector2{0.0f, 1.0f};
        record.m_Distance = hit.distance;
        record.m_Collider = static_cast<Collider2D*>(hit.collider);
        return record;
    });
}

// With no body attached, a 2D result has to name the collider's own object.
Rigidbody2D* NoAttachedBody(Collider2D*)
{
    return nullptr;
}

// Stored tag-manager data holding only the sorting layers (name, unique id), in list order.
Tape SortingLayers(const std::vector<std::pair<const char*, uint32_t>>& layers)
{
    // The fields are written to a tape in the order the tag manager reads them back, so the names,
    // types and nesting here must match its own transfer.
    TapeTransfer w(TapeTransfer::kWrite);
    w.SetVersion(2);
    w.BeginField("m_SortingLayers", "vector", 0);
    int32_t size = static_cast<int32_t>(layers.size());
    w.BeginArray(size, 0);
    for (const auto& layer : layers)
    {
        w.BeginField("data", "SortingLayerEntry", 0);
        EngineString name(layer.first);
        uint32_t id = layer.second;
        TransferField(w, "name", name);
        TransferField(w, "uniqueID", id);
        w.Align();
        w.EndField();
    }
    w.EndArray();
    w.EndField();
    return w.events;
}

// Unique ids, not positions in the layer list. Back's id is above Default's 0 although it is
// listed before it, so ordering by id would give front, back, plain, and not the front, plain,
// back the 2D test expects.
constexpr int32_t kBackLayer = 7;
constexpr int32_t kFrontLayer = 9;

// Each test starts with an empty scene, an event system, a pointer event and one camera. The test
// adds the raycaster itself, so it chooses which object carries it.
class PhysicsRaycasterTest : public UITest
{
protected:
    static void SetUpTestSuite()
    {
        // The wrappers reach these functions by name, so the strings must match the names they
        // look up. The registration is made once, before the suite's first test.
        RegisterInternalCall("NuvraEngine.Physics::INTERNAL_CALL_RaycastAll", reinterpret_cast<const void*>(&SceneRaycastAll));
        RegisterInternalCall("NuvraEngine.Physics2D::INTERNAL_CALL_RaycastAll",
                             reinterpret_cast<const void*>(&SceneRaycastAll2D));
        RegisterInternalCall("NuvraEngine.Collider2D::get_attachedRigidbody", reinterpret_cast<const void*>(&NoAttachedBody));
    }
    PhysicsRaycasterTest()
    {
        // The old entries point at colliders of the previous test and must not be answered again.
        g_Hits.clear();
        results = Runtime::New<List<NUI::RaycastResult>>();
        system = Add<NUI::EventSystem>(NewObject("EventSystem"));
        pointer = Runtime::New<NUI::PointerEventData>(system);
        pointer->position = Vector2{160.0f, 240.0f};
        cameraObject = NewObject("camera");
        camera = Add<Camera>(cameraObject);
    }
    Nuvra::Camera& NativeCamera() { return *static_cast<Nuvra::Camera*>(camera->GetCachedPtr()); }
    // A scene object on a layer with a collider T, reported at that distance.
    template <class T>
    T* Body(const char* name, float distance, int32_t layer = 0)
    {
        GameObject* object = NewObject(name);
        object->set_layer(layer);
        T* collider = Runtime::New<T>();
        // The hit list is plain native memory that the collector does not look through, so the
        // handle keeps the collider alive.
        Runtime::GCHandle::New(collider);
        // The wrapper borrows the transform's native object. That is enough for get_gameObject and
        // get_transform, which the queries and raycasters use, but calls that need a real native
        // collider would not find one.
        SetCachedPtrOnScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(collider),
                                       object->get_transform()->GetCachedPtr());
        // The order of the Body calls is the order in which the query answers.
        g_Hits.push_back({collider, distance});
        return collider;
    }
    // A sprite renderer on the object, in that sorting layer at that order.
    void AddSprite(Component* on, int32_t layer, int16_t order)
    {
        auto* sprite = Add<NuvraEngine::SpriteRenderer>(on->get_gameObject());
        // The leading :: picks the native renderer; the script wrapper has the same name.
        auto* native = static_cast<::SpriteRenderer*>(static_cast<Nuvra::Object*>(sprite->GetCachedPtr()));
        native->SetSortingLayerID(layer);
        native->SetSortingOrder(order);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < results->GetCount(); ++i)
            names.push_back(Utf8(results->Get(i).gameObject->get_name()));
        return names;
    }

    List<NUI::RaycastResult>* results;
    NUI::EventSystem* system;
    NUI::PointerEventData* pointer;
    GameObject* cameraObject;
    Camera* camera;
};
} // namespace

TEST_F(PhysicsRaycasterTest, HitsComeNearestFirstIndexedByTheListCount)
{
    auto* raycaster = Add<NUI::PhysicsRaycaster>(cameraObject);
    // Added out of order on purpose: the query answers 5, 2, 9, so the sorted result is the
    // raycaster's work.
    Body<Collider>("five", 5.0f);
    Body<Collider>("two", 2.0f);
    Body<Collider>("nine", 9.0f);
    EXPECT_EQ(raycaster->get_eventCamera(), camera);
    raycaster->Raycast(pointer, results);
    ASSERT_EQ(Names(), (std::vector<std::string>{"two", "five", "nine"}));
    for (int32_t i = 0; i < 3; ++i)
    {
        const NUI::RaycastResult& result = results->Get(i);
        EXPECT_FLOAT_EQ(result.index, float(i));
        EXPECT_EQ(result.module, raycaster);
        EXPECT_EQ(result.depth, 0);
        EXPECT_EQ(result.sortingLayer, 0);
        EXPECT_FLOAT_EQ(result.worldPosition.z, result.distance);
        EXPECT_FLOAT_EQ(result.worldNormal.z, -1.0f);
        EXPECT_FLOAT_EQ(result.screenPosition.x, 160.0f);
    }
    EXPECT_FLOAT_EQ(results->Get(0).distance, 2.0f);
    EXPECT_FLOAT_EQ(results->Get(2).distance, 9.0f);
    // The ray covers just the camera's depth range, from the near to the far clip plane.
    EXPECT_FLOAT_EQ(g_LastLength, camera->get_farClipPlane() - camera->get_nearClipPlane());
    // Appended after what the list holds: indices go on from its count.
    raycaster->Raycast(pointer, results);
    ASSERT_EQ(results->GetCount(), 6);
    EXPECT_FLOAT_EQ(results->Get(3).index, 3.0f);
    EXPECT_EQ(Utf8(results->Get(3).gameObject->get_name()), "two");
}

TEST_F(PhysicsRaycasterTest, LayersTheCameraCullsOrTheEventMaskLeavesOutAreNotHit)
{
    auto* raycaster = Add<NUI::PhysicsRaycaster>(cameraObject);
    Body<Collider>("default", 3.0f, 0);
    // The nearest body is on the culled layer, so it would come first if the camera's mask were
    // ignored.
    Body<Collider>("culled", 1.0f, 8);
    Body<Collider>("unmasked", 2.0f, 9);
    NativeCamera().SetCullingMask(~(1u << 8));
    NativeCamera().SetDepth(2.75f);
    EXPECT_EQ(raycaster->get_eventMask(), NUI::PhysicsRaycaster::kNoEventMaskSet);
    raycaster->Raycast(pointer, results);
    // The event mask takes every layer; the camera does not draw layer 8.
    EXPECT_EQ(Names(), (std::vector<std::string>{"unmasked", "default"}));
    raycaster->set_eventMask(~(1 << 9));
    // The final mask is the culling mask and the event mask combined, so the bits of both layer 8
    // and layer 9 are off.
    EXPECT_EQ(raycaster->get_finalEventMask(), ~((1 << 8) | (1 << 9)));
    results->Clear();
    raycaster->Raycast(pointer, results);
    EXPECT_EQ(Names(), (std::vector<std::string>{"default"}));
    EXPECT_EQ(g_LastMask, ~((1 << 8) | (1 << 9)));
    // The depth is an integer, so the camera's 2.75 is cut to 2.
    EXPECT_EQ(raycaster->get_depth(), 2);
}

TEST_F(PhysicsRaycasterTest, WithoutAnyCameraNothingIsCastAndTheMaskIsUnset)
{
    // The fixture's camera still exists on another object; the raycaster must not pick it up.
    auto* raycaster = Add<NUI::PhysicsRaycaster>(NewObject("no camera"));
    Body<Collider>("body", 1.0f);
    EXPECT_EQ(raycaster->get_eventCamera(), nullptr);
    raycaster->Raycast(pointer, results);
    EXPECT_EQ(results->GetCount(), 0);
    EXPECT_EQ(raycaster->get_finalEventMask(), NUI::PhysicsRaycaster::kNoEventMaskSet);
    EXPECT_EQ(raycaster->get_depth(), 0xFFFFFF);
}

TEST_F(PhysicsRaycasterTest, TwoDHitsOrderBySortingLayerWhateverTheirDistance)
{
    const Tape layers = SortingLayers({{"Back", kBackLayer}, {"Default", 0}, {"Front", kFrontLayer}});
    TapeTransfer reader(TapeTransfer::kRead, 0, &layers);
    Nuvra::GetTagManager().TransferFields(reader);
    // Values count from the default layer: Front is at position 2 and Default at 1, so 2 - 1 = 1.
    // This also proves the layers were loaded before any sprite uses their ids.
    ASSERT_EQ(Nuvra::GetTagManager().SortingLayerValueFromID(kFrontLayer), 1);

    auto* raycaster = Add<NUI::Physics2DRaycaster>(cameraObject);
    cameraObject->get_transform()->set_position(Vector3{0.0f, 0.0f, -10.0f});
    // The query answers the near sprite in the back layer first.
    Collider2D* back = Body<Collider2D>("back", 1.0f);
    AddSprite(back, kBackLayer, 50);
    Collider2D* plain = Body<Collider2D>("plain", 2.0f);
    // Off the camera's position by (3, 4, 0), which is 5 units, while the query reports 2. The two
    // numbers differ so that the distance check shows which one is used.
    plain->get_transform()->set_position(Vector3{3.0f, 4.0f, -10.0f});
    Collider2D* front = Body<Collider2D>("front", 3.0f);
    AddSprite(front, kFrontLayer, -5);

    raycaster->Raycast(pointer, results);
    // The 2D raycaster passes hits on in the query's order; sorting is left to the event system.
    ASSERT_EQ(Names(), (std::vector<std::string>{"back", "plain", "front"}));
    const NUI::RaycastResult& plainHit = results->Get(1);
    // Without a sprite renderer both the layer and the order read 0.
    EXPECT_EQ(plainHit.sortingLayer, 0);
    EXPECT_EQ(plainHit.sortingOrder, 0);
    // From the camera to the hit body's transform.
    EXPECT_FLOAT_EQ(plainHit.distance, 5.0f);
    // A 2D hit point has no z, so the world position gets 0 there.
    EXPECT_FLOAT_EQ(plainHit.worldPosition.z, 0.0f);
    EXPECT_FLOAT_EQ(plainHit.worldPosition.y, 2.0f);
    EXPECT_EQ(results->Get(2).sortingLayer, kFrontLayer);
    EXPECT_EQ(results->Get(2).sortingOrder, -5);

    // The event system orders them by the layers' order values.
    system->RaycastAll(pointer, results);
    EXPECT_EQ(Names(), (std::vector<std::string>{"front", "plain", "back"}));

    // A camera that does not draw a layer hides its bodies from the 2D raycaster too.
    plain->get_gameObject()->set_layer(8);
    NativeCamera().SetCullingMask(~(1u << 8));
    system->RaycastAll(pointer, results);
    EXPECT_EQ(Names(), (std::vector<std::string>{"front", "back"}));
}

TEST_F(PhysicsRaycasterTest, ADisabledRaycasterIsNotAskedAndEnablingTwiceListsItOnce)
{
    auto* raycaster = Add<NUI::PhysicsRaycaster>(cameraObject);
    Body<Collider>("body", 1.0f);
    // Adding the component has enabled it already, so this is a second enable. A raycaster listed
    // twice would report the body twice.
    raycaster->OnEnable();
    system->RaycastAll(pointer, results);
    EXPECT_EQ(Names(), (std::vector<std::string>{"body"}));
    raycaster->set_enabled(false);
    system->RaycastAll(pointer, results);
    // One disable is enough after two enables, and the earlier result is gone from the list too.
    EXPECT_TRUE(Names().empty());
}
} // namespace PhysicsRaycasterTestCases
