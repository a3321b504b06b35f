// The material cache's preload through the real routine manager over a fake asset source:
// kinds before any preload, loads one after another, a failed or mistyped load, and a second
// preload over a full cache.
#include "game/framework/cache/MaterialCache.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/gfx/materials/Material.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/Material.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// What the fake source answers for a name: a material, another kind of asset, or nothing.
std::set<std::string> s_Missing;
std::set<std::string> s_NotMaterials;
// Names in the order the source was asked for them, noted at the request and not when the load
// ends, so a name whose load finds nothing is listed too.
std::vector<std::string> s_Asked;

// Makes a new native object on each call and answers its scripting wrapper, so two names never
// share an asset. A name in s_NotMaterials gets a game object: a valid, non-null asset that fails
// only by its type.
NuvraEngine::Object* MakeAsset(const std::string& name)
{
    Nuvra::Object* native;
    if (s_NotMaterials.count(name) != 0)
        native = Nuvra::Object::AllocateAndAssignInstanceID(
            ProduceObjectOfClass<Nuvra::GameObject>(kMemDefault, kCreateObjectDefault));
    else
        native = Nuvra::Object::AllocateAndAssignInstanceID(
            ProduceObjectOfClass<Nuvra::Material>(kMemDefault, kCreateObjectDefault));
    return static_cast<NuvraEngine::Object*>(Scripting::WrapperForObject(native));
}

// A load that ends in its first step.
class FakeMaterialLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        // Both name sets are read when the load is stepped, not when it is requested. s_Missing is
        // looked at first, so a name in both sets gives null.
        holder->set_Value(s_Missing.count(name) != 0 ? nullptr : MakeAsset(name));
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<FakeMaterialLoad>& builder)
    {
        builder.Field("holder", &FakeMaterialLoad::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&FakeMaterialLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&FakeMaterialLoad::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    std::string name;
    ObjectHolder* holder = nullptr;
};

// Stands in for the real asset source: it ignores the requested class, so the cache itself has to
// notice an asset of another type. The result reaches the holder only once the returned routine is
// stepped.
System::Collections::IEnumerator* FakeSource(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    auto* load = Runtime::New<FakeMaterialLoad>();
    load->name = System::String::ToUtf8(name);
    load->holder = holder;
    s_Asked.push_back(load->name);
    return load;
}

class MaterialCacheTest : public SceneTest
{
protected:
    // Each test gets a new fixture but the process keeps its registered classes, so the load class
    // is registered by the first fixture only. The cache instance is dropped as well, or materials
    // stored by one test would shorten the next test's list of requests.
    MaterialCacheTest()
    {
        if (!Runtime::ClassOf<FakeMaterialLoad>()->IsRegistered())
            Runtime::RegisterClass<FakeMaterialLoad, System::Object>(Runtime::MetadataRegistry::CreateImage("CacheTests.dll"),
                                                                     "Tests", "FakeMaterialLoad");
        MaterialCache::DestroyInstance();
        ResUpdateMgr::SetAssetRoutineSource(&FakeSource);
        s_Missing.clear();
        s_NotMaterials.clear();
        s_Asked.clear();
    }
    // The fake source is taken out first, so that no later preload in the process can reach it.
    ~MaterialCacheTest() override
    {
        ResUpdateMgr::SetAssetRoutineSource(nullptr);
        MaterialCache::DestroyInstance();
        DestroyTestObjects();
    }

    // Runs a preload to its end (at most 100 frames); answers whether it ended.
    bool RunPreload()
    {
        auto* preload = static_cast<MaterialPreload*>(MaterialCache::get_Instance()->LoadAll());
        CoroutineMgr::StartRoutine(preload);
        // State -1 marks a finished preload. The frame limit turns a preload that hangs into a
        // false answer instead of an endless loop.
        for (int frame = 0; frame < 100 && preload->GetState() != -1; ++frame)
            Frame();
        return preload->GetState() == -1;
    }
};
} // namespace

TEST_F(MaterialCacheTest, EveryKindIsNullBeforeAPreload)
{
    MaterialCache* cache = MaterialCache::get_Instance();
    for (int32_t kind = 0; kind < MaterialCache::kKindCount; ++kind)
        EXPECT_EQ(cache->Get(static_cast<MaterialKind>(kind)), nullptr) << kind;
    // The eight kinds run from 0 to 7, so 8 is the first value past them.
    EXPECT_EQ(cache->Get(static_cast<MaterialKind>(8)), nullptr) << "outside the enumeration";
    EXPECT_STREQ(MaterialCache::GetName(MaterialKind::ModelGray), "ModelGray");
}

TEST_F(MaterialCacheTest, APreloadLoadsTheNamesInOrderAndSkipsAFailedLoad)
{
    s_Missing.insert("ModelGray");        // the third name
    s_NotMaterials.insert("EffectBlend"); // the last
    ASSERT_TRUE(RunPreload());
    EXPECT_EQ(s_Asked, (std::vector<std::string>{"ModelDefault", "ModelOutline", "ModelGray", "ModelFlash", "ModelDissolve",
                                                 "ModelShadow", "EffectAdditive", "EffectBlend"}));
    MaterialCache* cache = MaterialCache::get_Instance();
    EXPECT_EQ(cache->Get(MaterialKind::ModelGray), nullptr) << "its load found nothing";
    EXPECT_NE(cache->Get(MaterialKind::ModelFlash), nullptr) << "the preload went on with the fourth";
    EXPECT_NE(cache->Get(MaterialKind::ModelDefault), cache->Get(MaterialKind::ModelOutline));
    EXPECT_EQ(cache->Get(MaterialKind::EffectBlend), nullptr) << "an asset of another type is stored as null";
    // Eight names less ModelGray give 7. EffectBlend is counted although its material is null: the
    // count is of stored results, not of usable materials.
    EXPECT_EQ(cache->GetLoadedCount(), 7);

    // A second run asks only for the name that was never stored.
    s_Missing.clear();
    s_Asked.clear();
    // Kept from before the second run, to show by address that the run does not replace it.
    NuvraEngine::Material* first = cache->Get(MaterialKind::ModelDefault);
    ASSERT_TRUE(RunPreload());
    // EffectBlend also reads as null but is not asked for again, because its null was stored;
    // ModelGray's failed load stored nothing, so it alone is retried.
    EXPECT_EQ(s_Asked, std::vector<std::string>{"ModelGray"});
    EXPECT_NE(cache->Get(MaterialKind::ModelGray), nullptr);
    EXPECT_EQ(cache->Get(MaterialKind::ModelDefault), first) << "a stored material stays";
}

TEST_F(MaterialCacheTest, ASecondPreloadOverAFullCacheEndsAtItsFirstStep)
{
    ASSERT_TRUE(RunPreload());
    EXPECT_EQ(MaterialCache::get_Instance()->GetLoadedCount(), 8);
    s_Asked.clear();
    // Stepped by hand instead of through the routine manager, so the answer of the very first step
    // can be seen.
    auto* preload = static_cast<MaterialPreload*>(MaterialCache::get_Instance()->LoadAll());
    EXPECT_FALSE(preload->MoveNext());
    EXPECT_EQ(preload->GetState(), -1);
    // The index has passed all eight names within that one step: stored names are skipped without
    // giving up a frame, and the source is not called.
    EXPECT_EQ(preload->GetIndex(), 8);
    EXPECT_TRUE(s_Asked.empty());
    EXPECT_FALSE(preload->MoveNext()) << "a finished preload stays finished";

    // Disposed before its first step, a preload must still answer a later step with false.
    auto* disposed = static_cast<MaterialPreload*>(MaterialCache::get_Instance()->LoadAll());
    disposed->Dispose();
    EXPECT_FALSE(disposed->MoveNext());
}
