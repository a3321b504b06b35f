// The behaviour singleton base and the cached component base in a scene.
#include "game/framework/MonoSingleton.h"

#include "engine/core/Objects/SceneManager.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// One manager class per test: the bases' statics live per class for the process.
template <int N>
class TestManager : public MonoSingleton<TestManager<N>>
{
public:
    // Static per value of N, so each numbered manager counts its own hook calls; Forget sets them
    // back to zero between tests.
    static inline int created = 0;
    static inline int released = 0;
    void OnCreated() { ++created; }
    void OnRelease() { ++released; }
};
using AdoptedManager = TestManager<1>;
using CreatedManager = TestManager<2>;
using AttachedManager = TestManager<3>;
using NamespacedManager = TestManager<4>;

// The fixture's constructor runs for every test, so a class that is already registered is left
// alone. The image is a static of each instantiation: every manager type asks for it once, under
// the same file name.
template <class T>
void RegisterTestManager(const char* name, const char* nameSpace = "")
{
    static Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("FrameworkSingletonTests.dll");
    if (Runtime::ClassOf<T>()->IsRegistered())
        return;
    Runtime::RegisterClass<T, CachedBehaviour>(image, nameSpace, name);
}

// Survival is read from the scene manager's list of kept instance IDs; no scene is loaded to find
// out.
bool SurvivesSceneLoads(NuvraEngine::Object* object)
{
    const DynamicArray<int32_t>& kept = GetSceneManager().GetDontDestroyOnLoadIDs();
    return std::find(kept.begin(), kept.end(), object->GetInstanceID()) != kept.end();
}

class SingletonBasesTest : public SceneTest
{
protected:
    // The base constructor built the class tables before these managers were known, so the tables
    // are rebuilt after registration. The statics are reset last, and for all four classes,
    // because the order of the tests is not fixed.
    SingletonBasesTest()
    {
        RegisterTestManager<AdoptedManager>("AdoptedManager");
        RegisterTestManager<CreatedManager>("CreatedManager");
        RegisterTestManager<AttachedManager>("AttachedManager");
        RegisterTestManager<NamespacedManager>("NamespacedManager", "Game.World");
        RefreshClassTables();
        Forget<AdoptedManager>();
        Forget<CreatedManager>();
        Forget<AttachedManager>();
        Forget<NamespacedManager>();
    }

    // Each case starts as if its manager had never been used.
    template <class T>
    static void Forget()
    {
        // AdoptedManager serves two tests, one for its instance and one for its root. Without this
        // reset, what the first one stored would still be there for the second.
        T::ResetStatics();
        T::created = 0;
        T::released = 0;
    }
};
} // namespace

TEST_F(SingletonBasesTest, AManagerInTheSceneIsAdoptedWithoutOnCreated)
{
    NuvraEngine::GameObject* holder = NewObject("Holder");
    AdoptedManager* placed = holder->AddComponent<AdoptedManager>();
    // Adding the component does not make it the instance; the getter on the next line looks it up
    // and keeps it.
    EXPECT_FALSE(AdoptedManager::HasInstance());
    EXPECT_EQ(AdoptedManager::get_Instance(), placed);
    EXPECT_TRUE(AdoptedManager::HasInstance());
    EXPECT_EQ(AdoptedManager::created, 0);
    EXPECT_EQ(Utf8Name(holder), "Holder");
    // Nothing was created: a later loss of the instance still allows one creation.
    AdoptedManager::DestroyInstance();
    // The release hook has already run when DestroyInstance returns. The holder is looked at only
    // after a frame, and it is gone as a whole, not just its component.
    EXPECT_EQ(AdoptedManager::released, 1);
    Frame();
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(holder));
    AdoptedManager* made = AdoptedManager::get_Instance();
    ASSERT_NE(made, nullptr);
    // This game object was made inside the getter, so the fixture must be told of it to destroy it
    // at the end.
    Track(made->get_gameObject());
    EXPECT_EQ(AdoptedManager::created, 1);
}

TEST_F(SingletonBasesTest, WithNoneInTheSceneOneGameObjectIsCreatedForTheProcess)
{
    CreatedManager* made = CreatedManager::get_Instance();
    ASSERT_NE(made, nullptr);
    NuvraEngine::GameObject* holder = Track(made->get_CachedGameObject());
    // The class was registered with an empty namespace, so the object's name is the bare class
    // name without a leading dot.
    EXPECT_EQ(Utf8Name(holder), "CreatedManager");
    EXPECT_EQ(CreatedManager::GetTypeName()->ToUtf8(), "CreatedManager");
    EXPECT_EQ(CreatedManager::get_Instance(), made);
    // The second call to the getter returned the kept instance, so the hook still counts one
    // creation.
    EXPECT_EQ(CreatedManager::created, 1);
    EXPECT_EQ(made->get_CachedTransform(), holder->get_transform());

    // Destroyed: another live one in the scene is found ...
    CreatedManager::DestroyInstance();
    EXPECT_FALSE(CreatedManager::HasInstance());
    // Lets the pending destruction finish, so that the next lookup can meet only the new
    // component.
    Frame();
    CreatedManager* other = NewObject("Other")->AddComponent<CreatedManager>();
    EXPECT_EQ(CreatedManager::get_Instance(), other);
    // ... and without one the getter answers null, never making a second object.
    NuvraEngine::Object::DestroyImmediate(other->get_gameObject());
    // The single creation was used up at the start of this test. AdoptedManager could still create
    // after its loss because its first instance had been found, not made.
    EXPECT_EQ(CreatedManager::get_Instance(), nullptr);
    EXPECT_EQ(CreatedManager::created, 1);
    EXPECT_EQ(NuvraEngine::GameObject::Find(SceneText("CreatedManager")), nullptr);
}

TEST_F(SingletonBasesTest, AttachAndRootsCallNoHook)
{
    NuvraEngine::GameObject* holder = NewObject("Bare");
    // Attach adds the component to the given object and also makes it the instance.
    AttachedManager* attached = AttachedManager::Attach(holder);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(holder->GetComponent<AttachedManager>(), attached);
    // With an instance present, Attach returns that one and ignores the new host, so there is
    // never a second manager.
    EXPECT_EQ(AttachedManager::Attach(NewObject("Second")), attached);
    EXPECT_EQ(AttachedManager::get_Instance(), attached);
    EXPECT_EQ(AttachedManager::created, 0);

    // A root found by name is kept as it is; asking again gives the same object.
    NuvraEngine::GameObject* found = NewObject("UIRoot");
    EXPECT_EQ(AttachedManager::GetRoot(SceneText("UIRoot")), found);
    // The name matters only for the first call; after that the stored root is returned, whatever
    // name is asked for.
    EXPECT_EQ(AttachedManager::GetRoot(SceneText("Elsewhere")), found);
    // Only a made root is marked to survive scene loads.
    EXPECT_FALSE(SurvivesSceneLoads(found));
    NuvraEngine::Object::DestroyImmediate(found);
    // A different manager class is used because roots are kept per class. AdoptedManager has none
    // yet and no object is called MadeRoot, so one is created.
    NuvraEngine::GameObject* made = Track(AdoptedManager::GetRoot(SceneText("MadeRoot")));
    EXPECT_EQ(Utf8Name(made), "MadeRoot");
    EXPECT_EQ(AdoptedManager::GetRoot(SceneText("MadeRoot")), made);
    EXPECT_TRUE(SurvivesSceneLoads(made));
}

TEST_F(SingletonBasesTest, CachedShortcutsReadTheKeptTransform)
{
    NuvraEngine::GameObject* parent = NewObject("Parent");
    NuvraEngine::GameObject* child = NewObject("Child");
    child->get_transform()->SetParent(parent->get_transform(), false);
    parent->get_transform()->set_localScale(NuvraEngine::Vector3(2.0f, 2.0f, 2.0f));
    parent->get_transform()->set_position(NuvraEngine::Vector3(10.0f, 0.0f, 0.0f));
    child->get_transform()->set_localPosition(NuvraEngine::Vector3(1.0f, 0.0f, 0.0f));
    child->get_transform()->set_rotation(NuvraEngine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Held through the base type, since the shortcuts belong to CachedBehaviour; the manager class
    // serves only as a registered component that derives from it.
    CachedBehaviour* cached = child->AddComponent<AttachedManager>();
    EXPECT_EQ(cached->get_CachedGameObject(), child);
    EXPECT_EQ(cached->get_CachedTransform(), child->get_transform());
    // The parent's scale applies to the child's offset: 10 + 2 * 1 = 12 in the world, while the
    // local position stays 1.
    EXPECT_NEAR(cached->get_Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(cached->get_LocalPosition().x, 1.0f, 1e-4f);
    // World scale is the parent's 2 times the child's own 1.
    EXPECT_NEAR(cached->get_LossyScale().y, 2.0f, 1e-4f);
    EXPECT_NEAR(cached->get_LocalScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(cached->get_EulerAngles().y, 90.0f, 1e-3f);
    // A turn of 90 degrees about y has the quaternion component sin(45°) = sqrt(0.5), about
    // 0.7071. The sign is dropped because a quaternion and its negative describe the same
    // rotation.
    EXPECT_NEAR(std::abs(cached->get_Rotation().y), std::sqrt(0.5f), 1e-4f);
}

TEST_F(SingletonBasesTest, AMadeManagersObjectIsNamedWithItsNamespace)
{
    NamespacedManager* made = NamespacedManager::get_Instance();
    ASSERT_NE(made, nullptr);
    Track(made->get_CachedGameObject());
    EXPECT_EQ(Utf8Name(made->get_CachedGameObject()), "Game.World.NamespacedManager");
    EXPECT_EQ(NamespacedManager::created, 1);
    // Released in the same frame; the object goes at the end of the frame.
    NamespacedManager::DestroyInstance();
    EXPECT_EQ(NamespacedManager::released, 1);
    EXPECT_FALSE(NamespacedManager::HasInstance());
    // The cached object can still be read through the released manager, which is why the pointer
    // is used here after DestroyInstance.
    EXPECT_TRUE(NuvraEngine::Object::op_Implicit(made->get_CachedGameObject()));
    Frame();
    // The creation made at the top of this test was the only one allowed, so the getter answers
    // null.
    EXPECT_EQ(NamespacedManager::get_Instance(), nullptr);
    // No host and no instance: the runtime's null-reference error.
    EXPECT_THROW(NamespacedManager::Attach(nullptr), System::NullReferenceException*);
}
