// The UI's 2D physics raycaster over the 2D physics module: the camera's pointer ray meets the
// module's colliders (through the module's internal calls, its start-inside rule and its masks),
// each hit reports its collider's game object and the distance from the camera to the hit body.
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/modules/physics2d/BoxCollider2D.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/Rigidbody2D.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/Physics2DRaycaster.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Physics2DRaycasterTestCases
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;
using System::Collections::Generic::List;

namespace
{

// 48 pixels a unit: an orthographic camera of size 5 at (0, 0, -10) over the 480-pixel-high
// screen; the screen's centre (160, 240) looks at the origin.
constexpr float kPixelsPerUnit = 48.0f;

class Physics2DRaycasterTest : public ApiTest
{
protected:
    Physics2DRaycasterTest()
    {
        m_Settings = static_cast<Physics2DSettings*>(
            Nuvra::Object::Produce(Physics2DSettings::kClassID, 0, kMemPhysics2D, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kPhysics2DSettings, m_Settings);
        m_Settings->Reset();
        m_Settings->OnAfterLoad(0);
        results = Runtime::New<List<NUI::RaycastResult>>();
        system = Add<NUI::EventSystem>(NewObject("EventSystem"));
        pointer = Runtime::New<NUI::PointerEventData>(system);
        cameraObject = NewObject("camera");
        cameraObject->get_transform()->set_position(Vector3{0.0f, 0.0f, -10.0f});
        Camera* camera = Add<Camera>(cameraObject);
        native = static_cast<Nuvra::Camera*>(camera->GetCachedPtr());
        native->SetOrthographic(true);
        native->SetOrthographicSize(5);
        raycaster = Add<NUI::Physics2DRaycaster>(cameraObject);
    }
    ~Physics2DRaycasterTest() override
    {
        SetManagerInContext(ManagerContext::kPhysics2DSettings, nullptr);
        DestroySingleObject(m_Settings);
    }
    // A game object at the position carrying a 1 x 1 box collider.
    Nuvra::GameObject& Box(const char* name, Vector3 position, GameObject* parent = nullptr)
    {
        GameObject* object = NewObject(name, parent);
        object->get_transform()->set_position(position);
        auto& go = *static_cast<Nuvra::GameObject*>(object->GetCachedPtr());
        AddComponentWithClassID(go, BoxCollider2D::kClassID, nullptr, nullptr, nullptr);
        return go;
    }
    void PointAt(float x, float y) { pointer->position = Vector2{160 + x * kPixelsPerUnit, 240 + y * kPixelsPerUnit}; }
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
    Nuvra::Camera* native;
    NUI::Physics2DRaycaster* raycaster;

private:
    Physics2DSettings* m_Settings;
};
} // namespace

TEST_F(Physics2DRaycasterTest, ThePointersRayFindsTheModulesCollidersWithTheirBodysDistance)
{
    Nuvra::GameObject& right = Box("Right", Vector3{2, 0, 0});
    // A collider on a child of a body: the distance is the body's.
    GameObject* body = NewObject("Body");
    body->get_transform()->set_position(Vector3{-2, 3, 0});
    auto& bodyObject = *static_cast<Nuvra::GameObject*>(body->GetCachedPtr());
    AddComponentWithClassID(bodyObject, Rigidbody2D::kClassID, nullptr, nullptr, nullptr);
    Box("Part", Vector3{-2, 0, 0}, body);

    PointAt(2, 0);
    raycaster->Raycast(pointer, results);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Right"}));
    const NUI::RaycastResult& hit = results->Get(0);
    EXPECT_EQ(hit.module, raycaster);
    EXPECT_NEAR(hit.distance, std::sqrt(4.0f + 100.0f), 1e-4f) << "from the camera to the collider's transform";
    EXPECT_NEAR(hit.worldPosition.x, 2, 1e-4f);
    EXPECT_FLOAT_EQ(hit.worldPosition.z, 0);
    EXPECT_EQ(hit.sortingLayer, 0);

    results->Clear();
    PointAt(-2, 0);
    raycaster->Raycast(pointer, results);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Part"}));
    EXPECT_NEAR(results->Get(0).distance, std::sqrt(4.0f + 9.0f + 100.0f), 1e-4f) << "to the body's transform";

    results->Clear();
    PointAt(0, 2);
    raycaster->Raycast(pointer, results);
    EXPECT_TRUE(Names().empty()) << "nothing under the pointer";

    // The camera's culling mask leaves the collider's layer out.
    right.SetLayer(8);
    native->SetCullingMask(~(1u << 8));
    PointAt(2, 0);
    raycaster->Raycast(pointer, results);
    EXPECT_TRUE(Names().empty());
    native->SetCullingMask(~0u);

    // Through the event system, which asks every enabled raycaster.
    system->RaycastAll(pointer, results);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Right"}));
}
} // namespace Physics2DRaycasterTestCases
