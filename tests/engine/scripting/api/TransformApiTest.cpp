// Transform and RectTransform through the API.
#include "engine/core/Objects/RectTransform.h"
#include "engine/core/Objects/Transform.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <cmath>

using namespace NuvraEngine;

namespace
{
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

Nuvra::Transform& Native(Transform* transform)
{
    return *static_cast<Nuvra::Transform*>(static_cast<Nuvra::Object*>(transform->GetCachedPtr()));
}
} // namespace

TEST_F(ApiTest, TranslateInWorldAndOwnSpace)
{
    Transform* transform = NewObject("Mover")->get_transform();
    transform->Translate(Vector3{0, 0, 1}, Space::World);
    ExpectNear(transform->get_position(), Vector3{0, 0, 1});
    transform->set_position(Vector3{0, 0, 0});
    transform->set_rotation(Quaternion::Euler(Vector3{0, 90, 0}));
    transform->Translate(Vector3{0, 0, 1}, Space::Self);
    ExpectNear(transform->get_position(), Vector3{1, 0, 0});
}

TEST_F(ApiTest, RotateSelfAndWorldAgreeOnAnUnrotatedTransform)
{
    Transform* self = NewObject("Self")->get_transform();
    Transform* world = NewObject("World")->get_transform();
    self->Rotate(Vector3{0, 30, 0}, Space::Self);
    world->Rotate(Vector3{0, 30, 0}, Space::World);
    ExpectNear(self->get_eulerAngles(), world->get_eulerAngles());
    ExpectNear(self->get_eulerAngles(), Vector3{0, 30, 0});
}

TEST_F(ApiTest, LookAtItsOwnPositionOrADestroyedTargetChangesNothing)
{
    Transform* looker = NewObject("Looker")->get_transform();
    looker->set_position(Vector3{1, 2, 3});
    looker->set_rotation(Quaternion::Euler(Vector3{0, 45, 0}));
    const Quaternion before = looker->get_rotation();
    looker->LookAt(Vector3{1, 2, 3});
    GameObject* target = NewObject("Target");
    Transform* targetTransform = target->get_transform();
    Object::DestroyImmediate(target);
    looker->LookAt(targetTransform);
    const Quaternion after = looker->get_rotation();
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_FLOAT_EQ(after.w, before.w);

    looker->LookAt(Vector3{2, 2, 3});
    ExpectNear(looker->get_forward(), Vector3{1, 0, 0});
}

TEST_F(ApiTest, ZeroRotationIsStoredAsIdentityAndEqualValuesMarkNothing)
{
    Transform* transform = NewObject("Still")->get_transform();
    transform->set_localRotation(Quaternion{0, 0, 0, 0});
    const Quaternion stored = transform->get_localRotation();
    EXPECT_EQ(stored.w, 1.0f);
    EXPECT_EQ(stored.x, 0.0f);

    transform->set_localPosition(Vector3{1, 2, 3});
    Nuvra::Transform& native = Native(transform);
    native.GetLocalToWorldMatrixCached();
    ASSERT_TRUE(native.IsCacheValid());
    transform->set_localPosition(Vector3{1, 2, 3});
    EXPECT_TRUE(native.IsCacheValid());
    transform->set_localPosition(Vector3{1, 2, 4});
    EXPECT_FALSE(native.IsCacheValid());
}

TEST_F(ApiTest, EnumeratorVisitsChildrenAndResets)
{
    GameObject* parent = NewObject("Parent");
    for (const char* name : {"C0", "C1", "C2"})
        NewObject(name, parent);
    Runtime::Ref<System::Collections::IEnumerator> children =
        dynamic_cast<System::Collections::IEnumerator*>(parent->get_transform()->GetEnumerator());
    std::vector<std::string> seen;
    while (children->MoveNext())
        seen.push_back(Utf8(static_cast<Transform*>(children->get_Current())->get_name()));
    EXPECT_EQ(seen, (std::vector<std::string>{"C0", "C1", "C2"}));
    children->Reset();
    ASSERT_TRUE(children->MoveNext());
    EXPECT_EQ(Utf8(static_cast<Transform*>(children->get_Current())->get_name()), "C0");
}

TEST_F(ApiTest, RectTransformParentPropertyWarnsOnceAndSizeDeltaTolerance)
{
    GameObject* canvas = NewObject("Canvas");
    GameObject* panel = NewObject("Panel");
    RectTransform* rect = panel->AddComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    {
        LogCapture log;
        rect->set_parent(canvas->get_transform());
        rect->SetParent(nullptr, false);
        EXPECT_EQ(log.Messages().size(), 1u);
    }
    EXPECT_EQ(rect->get_parent(), nullptr);

    rect->set_sizeDelta(Vector2{100, 50});
    UI::RectTransform& native = *static_cast<UI::RectTransform*>(static_cast<Nuvra::Object*>(rect->GetCachedPtr()));
    const UI::RectTransform::Rectf computed = native.GetRect();
    rect->set_sizeDelta(Vector2{100.00005f, 50});
    EXPECT_EQ(rect->get_sizeDelta().x, 100.0f);
    EXPECT_EQ(native.GetRect().width, computed.width);
}

TEST_F(ApiTest, MatricesMapPointsBothWays)
{
    GameObject* parent = NewObject("Parent");
    Transform* child = NewObject("Child", parent)->get_transform();
    parent->get_transform()->set_position(Vector3{1, 2, 3});
    child->set_localPosition(Vector3{0, 0, 5});
    const Matrix4x4 toWorld = child->get_localToWorldMatrix();
    EXPECT_FLOAT_EQ(toWorld.Get(0, 3), 1.0f);
    EXPECT_FLOAT_EQ(toWorld.Get(2, 3), 8.0f);
    const Matrix4x4 toLocal = child->get_worldToLocalMatrix();
    EXPECT_FLOAT_EQ(toLocal.Get(2, 3), -8.0f);
    EXPECT_FLOAT_EQ(toLocal.m33, 1.0f);
}

TEST_F(ApiTest, RectTransformLayoutArithmetic)
{
    GameObject* go = NewObject("Element");
    RectTransform* rect = go->AddComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    rect->set_pivot(Vector2{0.5f, 0.5f});
    rect->SetInsetAndSizeFromParentEdge(1, 10, 100);
    EXPECT_EQ(rect->get_anchorMin().x, 1.0f);
    EXPECT_EQ(rect->get_anchorMax().x, 1.0f);
    EXPECT_EQ(rect->get_sizeDelta().x, 100.0f);
    EXPECT_EQ(rect->get_anchoredPosition().x, -60.0f);
    rect->SetInsetAndSizeFromParentEdge(3, 10, 100);
    EXPECT_EQ(rect->get_anchorMin().y, 0.0f);
    EXPECT_EQ(rect->get_anchoredPosition().y, 60.0f);
    // An edge outside 0 to 3 acts as the left edge.
    rect->SetInsetAndSizeFromParentEdge(9, 5, 20);
    EXPECT_EQ(rect->get_anchorMax().x, 0.0f);
    EXPECT_EQ(rect->get_anchoredPosition().x, 15.0f);

    // No rect-transform parent: the size delta is the size itself; a bad axis throws first.
    rect->SetSizeWithCurrentAnchors(1, 42);
    EXPECT_EQ(rect->get_sizeDelta().y, 42.0f);
    const Vector2 before = rect->get_sizeDelta();
    EXPECT_THROW(rect->SetSizeWithCurrentAnchors(2, 1), System::Exception*);
    EXPECT_EQ(rect->get_sizeDelta().x, before.x);

    rect->set_anchorMin(Vector2{0.5f, 0.5f});
    rect->set_anchorMax(Vector2{0.5f, 0.5f});
    rect->set_anchoredPosition(Vector2{0, 0});
    rect->set_sizeDelta(Vector2{100, 50});
    auto* corners = System::ArrayOf<Vector3>::New(5);
    corners->At(4) = Vector3{7, 7, 7};
    rect->GetLocalCorners(corners);
    EXPECT_EQ(corners->At(0).x, -50.0f);
    EXPECT_EQ(corners->At(0).y, -25.0f);
    EXPECT_EQ(corners->At(1).y, 25.0f);
    EXPECT_EQ(corners->At(2).x, 50.0f);
    EXPECT_EQ(corners->At(3).y, -25.0f);
    EXPECT_EQ(corners->At(4).x, 7.0f) << "a fifth element is kept";
    auto* shortArray = System::ArrayOf<Vector3>::New(3);
    {
        LogCapture log;
        rect->GetWorldCorners(shortArray);
        EXPECT_EQ(log.Messages().size(), 1u);
    }
    EXPECT_EQ(shortArray->At(0).x, 0.0f);

    rect->set_offsetMin(Vector2{-60, -30});
    EXPECT_EQ(rect->get_sizeDelta().x, 110.0f);
    EXPECT_EQ(rect->get_anchoredPosition().x, -5.0f);
}
