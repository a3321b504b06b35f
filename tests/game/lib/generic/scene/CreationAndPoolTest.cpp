// The creation helpers on game objects (existing, destroyed and fresh components, the set-up
// call, the persistent root, lazy slots) and the game-object pool: its copies' names, reuse
// order, growth past its capacity, the spawn notices and the persistent root's prefab pool.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/PersistentRoot.h"
#include "game/lib/generic/CreationHelpers.h"
#include "game/lib/generic/GameObjectPool.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/game/lib/generic/scene/SceneGenericProbes.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

// Each test starts with an empty log and fresh scripts. The destructor takes both away, since the
// log and the script objects would otherwise outlive the fixture.
class CreationAndPoolTest : public SceneTest
{
protected:
    CreationAndPoolTest()
    {
        ProbeLog().clear();
        RefreshClassTables();
        InstallScriptFieldSerialization();
        // Scripts of the probes, so that their components survive cloning.
        m_Scripts.push_back(Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<SpawnProbe>())->GetInstanceID());
        m_Scripts.push_back(Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<SideProbe>())->GetInstanceID());
    }
    ~CreationAndPoolTest() override
    {
        DestroyTestObjects();
        // The IDs are looked up again, so a script that is already gone is skipped instead of
        // being destroyed through a stale pointer.
        for (int32_t script : m_Scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
        ProbeLog().clear();
    }

    // Two spawnable components on one prefab tell a notice sent to both of them from one sent to
    // the pool's component type alone.
    NuvraEngine::GameObject* Prefab(const char* name)
    {
        NuvraEngine::GameObject* prefab = NewObject(name);
        prefab->AddComponent<SpawnProbe>();
        prefab->AddComponent<SideProbe>();
        return prefab;
    }
    static std::string Name(NuvraEngine::Object* object) { return Utf8Name(object); }

private:
    std::vector<int32_t> m_Scripts;
};
} // namespace

TEST_F(CreationAndPoolTest, GetOrAddComponentFindsAddsAndReplacesADestroyedOne)
{
    NuvraEngine::GameObject* holder = NewObject("Holder");
    SpawnProbe* first = GetOrAddComponent<SpawnProbe>(holder);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetOrAddComponent<SpawnProbe>(holder), first) << "a second call finds the first";
    EXPECT_EQ(holder->GetComponents<SpawnProbe>()->GetLength(), 1);

    // After this the old pointer is still non-null, so a plain null test would take the component
    // for a live one; op_Implicit is the test that tells them apart.
    NuvraEngine::Object::DestroyImmediate(first);
    SpawnProbe* second = GetOrAddComponent<SpawnProbe>(holder);
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(second));
    EXPECT_NE(second, first);

    auto* argument = Runtime::New<PlainObject>();
    // The component already there is used again and then handed the argument. The count of 1 also
    // shows that the earlier GetOrAddComponent calls made no set-up call.
    SpawnProbe* attached = AttachComponent<SpawnProbe>(holder, argument);
    EXPECT_EQ(attached, second);
    EXPECT_EQ(attached->attachedWith, argument);
    EXPECT_EQ(attached->attachCount, 1);

    EXPECT_THROW(GetOrAddComponent<SpawnProbe>(nullptr), System::NullReferenceException*);
    EXPECT_THROW(AttachComponent<SpawnProbe>(nullptr, nullptr), System::NullReferenceException*);
}

TEST_F(CreationAndPoolTest, RootComponentsGoOnThePersistentRootEachCallOneMore)
{
    NuvraEngine::GameObject* root = PersistentRoot::GetRoot();
    EXPECT_EQ(PersistentRoot::GetRoot(), root);
    EXPECT_EQ(Name(root), "PersistentRoot");
    // Unlike GetOrAddComponent, this adds without settling for a component already present, so two
    // calls leave two on the root.
    SpawnProbe* a = AddRootComponent<SpawnProbe>();
    SpawnProbe* b = AddRootComponent<SpawnProbe>();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->get_gameObject(), root);
    EXPECT_EQ(root->GetComponents<SpawnProbe>()->GetLength(), 2);

    // The root goes at once, with both components. The next AddRootComponent has to notice that
    // and bring up a new root itself, as GetRoot is called only afterwards; c is then alone on it.
    NuvraEngine::Object::DestroyImmediate(root);
    SpawnProbe* c = AddRootComponent<SpawnProbe>();
    NuvraEngine::GameObject* again = PersistentRoot::GetRoot();
    EXPECT_NE(again, root) << "a new root after the first was destroyed";
    EXPECT_EQ(c->get_gameObject(), again);
    EXPECT_EQ(again->GetComponents<SpawnProbe>()->GetLength(), 1);
}

TEST_F(CreationAndPoolTest, LazyCreateFillsAnEmptySlotOnce)
{
    PlainObject* slot = nullptr;
    // The counter runs on for the whole process, so the test compares with its value at this point
    // rather than with a fixed number.
    const int32_t made = PlainObject::s_Made;
    PlainObject* first = LazyCreate(slot);
    EXPECT_EQ(slot, first);
    EXPECT_EQ(LazyCreate(slot), first);
    EXPECT_EQ(PlainObject::s_Made, made + 1);
    auto* held = Runtime::New<PlainObject>();
    PlainObject* other = held;
    EXPECT_EQ(LazyCreate(other), held);
}

TEST_F(CreationAndPoolTest, APoolOfThreeNamesItsCopiesAndReusesTheLastKeptFirst)
{
    NuvraEngine::GameObject* prefab = Prefab("Marker");
    NuvraEngine::GameObject* parent = NewObject("Markers");
    // Filling happens in the constructor: three copies exist, are named and put away before the
    // first Spawn.
    GameObjectPool<SpawnProbe> pool(parent->get_transform(), 3, prefab, Vector3{1, 2, 3}, NuvraEngine::Quaternion{0, 0, 0, 1});
    ASSERT_EQ(pool.GetKeptCount(), 3);
    std::vector<std::string> names;
    for (int32_t i = 0; i < parent->get_transform()->get_childCount(); ++i)
    {
        NuvraEngine::GameObject* child = Track(parent->get_transform()->GetChild(i)->get_gameObject());
        names.push_back(Name(child));
        EXPECT_FALSE(child->get_activeSelf());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Marker#1", "Marker#2", "Marker#3"}));
    // Each fill despawn notified both spawnable components of the copy.
    EXPECT_EQ(ProbeLog().size(), 6u);
    ProbeLog().clear();

    // Four requests against three kept copies: the first three empty the pool and the fourth makes
    // it clone the prefab.
    std::vector<SpawnProbe*> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(pool.Spawn());
    EXPECT_EQ(Name(out[0]->get_gameObject()), "Marker#3") << "last pushed first";
    EXPECT_EQ(Name(out[1]->get_gameObject()), "Marker#2");
    EXPECT_EQ(Name(out[2]->get_gameObject()), "Marker#1");
    // The grown copy bears the plain clone name, as the log below shows, because numbers are given
    // when a copy is put away.
    NuvraEngine::GameObject* grown = Track(out[3]->get_gameObject());
    EXPECT_EQ(grown->get_transform()->get_parent(), parent->get_transform()) << "a new copy under the parent";
    EXPECT_EQ(grown->get_transform()->get_position(), (Vector3{1, 2, 3}));
    for (SpawnProbe* item : out)
        EXPECT_TRUE(item->get_gameObject()->get_activeSelf());
    // Spawn notifies only the pool's component.
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"spawn Marker#3", "spawn Marker#2", "spawn Marker#1",
                                                    "spawn Marker(Clone)"}));

    ProbeLog().clear();
    // A despawn notifies first and renames after: the notice still reads Marker#3, then the copy
    // becomes Marker#1 as the first one kept in the empty pool.
    pool.Despawn(out[0]);
    EXPECT_EQ(Name(out[0]->get_gameObject()), "Marker#1");
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"despawn Marker#3", "side despawn"}));
    pool.Despawn(out[1]);
    pool.Despawn(out[2]);
    EXPECT_EQ(pool.GetKeptCount(), 3);
    // The pool is full at three, so this copy is destroyed, and that is deferred: the object still
    // counts as alive until Frame has run.
    pool.Despawn(out[3]);
    EXPECT_EQ(pool.GetKeptCount(), 3) << "a fourth copy is not kept";
    EXPECT_TRUE(NuvraEngine::Object::op_Implicit(grown)) << "destroyed at the end of the frame";
    Frame();
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(grown));
    // out[3] was not kept, which leaves out[2] on top of the pool.
    EXPECT_EQ(pool.Spawn(), out[2]) << "the last given back comes out first";

    EXPECT_THROW(pool.Despawn(nullptr), System::NullReferenceException*);
    pool.Clear();
    EXPECT_EQ(pool.GetKeptCount(), 0);
}

TEST_F(CreationAndPoolTest, ThePersistentPrefabPoolTakesAndReturns)
{
    NuvraEngine::GameObject* prefab = Prefab("Prop");
    NuvraEngine::GameObject* parent = NewObject("Props");
    auto* pool = Runtime::New<PersistentObjectPool>(prefab, parent->get_transform(), Vector3{0, 5, 0},
                                                    NuvraEngine::Quaternion{0, 0, 0, 1});
    EXPECT_FALSE(prefab->get_activeSelf()) << "the prefab is put away";
    NuvraEngine::GameObject* copy = Track(pool->Take());
    EXPECT_TRUE(copy->get_activeSelf());
    EXPECT_EQ(copy->get_transform()->get_position(), (Vector3{0, 5, 0}));
    // Moved away from the pool's own position (0, 5, 0), so that the check after Return can tell a
    // kept place from a reset one.
    copy->get_transform()->set_position(Vector3{3, 0, 0});
    pool->Return(copy);
    EXPECT_FALSE(copy->get_activeSelf());
    EXPECT_EQ(copy->get_transform()->get_parent(), parent->get_transform());
    EXPECT_EQ(copy->get_transform()->get_position(), (Vector3{3, 0, 0})) << "world position kept";
    EXPECT_EQ(pool->Take(), copy);
    // The copy goes back first so that Clear finds it among the free ones; the check on it comes
    // after a frame, when deferred destruction has run.
    pool->Return(copy);
    pool->Clear();
    EXPECT_EQ(pool->GetFreeCount(), 0);
    Frame();
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(copy));
}
