// The character-model asset cache against the loopback content server: models loaded from a
// text-asset bundle (the cache keeps what the load hands over), one load per model key, the
// callback with the cached model and the caller's value, and the routines' ends.
#include "game/world/scene/ModelAssetCache.h"

#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/world/scene/ModelDesc.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/HashSet.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/AssetLoadTestSupport.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A caller's value record that travels through the load.
struct SlotValue
{
    int32_t slot;
    int16_t pose;
    uint8_t flags;
    static void RegisterClass(Runtime::ClassBuilder<SlotValue>& builder)
    {
        builder.Field("slot", &SlotValue::slot);
        builder.Field("pose", &SlotValue::pose);
        builder.Field("flags", &SlotValue::flags);
    }
};

// What the model callbacks received, in order.
class ModelLog : public System::Object
{
public:
    void OnModel(NuvraEngine::Object* model, SlotValue value)
    {
        models.push_back(model);
        values.push_back(value);
    }
    void OnNamedModel(NuvraEngine::Object* model, System::String* value)
    {
        models.push_back(model);
        names.push_back(value);
    }
    static void RegisterClass(Runtime::ClassBuilder<ModelLog>& builder)
    {
        builder.Method<&ModelLog::OnModel>("OnModel");
        builder.Method<&ModelLog::OnNamedModel>("OnNamedModel");
    }
    ModelAssetCache::LoadedCallback<SlotValue>* ValueSink()
    {
        return static_cast<ModelAssetCache::LoadedCallback<SlotValue>*>(System::Delegate::Of<&ModelLog::OnModel>(
            Runtime::ClassOf<ModelAssetCache::LoadedCallback<SlotValue>>(), this));
    }
    ModelAssetCache::LoadedCallback<System::String*>* NameSink()
    {
        return static_cast<ModelAssetCache::LoadedCallback<System::String*>*>(
            System::Delegate::Of<&ModelLog::OnNamedModel>(
                Runtime::ClassOf<ModelAssetCache::LoadedCallback<System::String*>>(), this));
    }

    std::vector<NuvraEngine::Object*> models;
    std::vector<SlotValue> values;
    std::vector<System::String*> names;
};

// Names join the process-wide content list once: each test knows models of its own.
class ModelAssetCacheTest : public AssetLoadTest
{
protected:
    ModelAssetCacheTest() : AssetLoadTest({"model00007_prefab", "model00012_prefab", "model00020_prefab"})
    {
        static const bool registered = [] {
            Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("ModelCacheTests.dll");
            Runtime::RegisterValueType<SlotValue>(image, "Tests", "SlotValue");
            Runtime::RegisterClass<ModelLog, System::Object>(image, "Tests", "ModelLog");
            return true;
        }();
        (void)registered;
        RegisterWorldSceneClasses();
        RefreshClassTables();
        ModelAssetCache::Clear();
        m_Log = Runtime::New<ModelLog>();
        m_LogHandle = Runtime::GCHandle::New(m_Log);
        m_Cache = ModelAssetCache::get_Instance();
    }
    ~ModelAssetCacheTest() override
    {
        ModelAssetCache::Clear();
        ModelAssetCache::DestroyInstance();
        Runtime::GCHandle::Free(m_LogHandle);
    }

    ModelDesc* Model(uint16_t id) { return Runtime::New<ModelDesc>(id); }
    int32_t LoadCount(const char* group) { return Updater()->GetLoadCount(LoadText(group)); }

    ModelLog* m_Log = nullptr;
    uint32_t m_LogHandle = 0;
    ModelAssetCache* m_Cache = nullptr;
};
} // namespace

// The key of a model id: the prefix, the id in five digits with leading zeros, the suffix.
TEST_F(ModelAssetCacheTest, KeysPadTheModelIdToFiveDigits)
{
    const std::vector<std::pair<uint16_t, std::string>> cases = {
        {7, "model00007_prefab"}, {0, "model00000_prefab"}, {1234, "model01234_prefab"}, {65535, "model65535_prefab"}};
    for (const auto& [id, key] : cases)
        EXPECT_EQ(System::String::ToUtf8(ModelAssetCache::GetModelKey(id)), key) << id;
}

// A routine of a missing model record raises NullReferenceException at its first step, calls
// nothing and takes no key; it has ended. The operations need their instance.
TEST_F(ModelAssetCacheTest, AMissingModelRecordFailsTheFirstStep)
{
    System::Collections::IEnumerator* routine = m_Cache->LoadModelRoutine<SlotValue>(nullptr, {1, 2, 3}, m_Log->ValueSink());
    EXPECT_THROW(routine->MoveNext(), System::NullReferenceException*);
    EXPECT_FALSE(routine->MoveNext()) << "ended by the failed step";
    System::Collections::IEnumerator* assets = m_Cache->LoadAssetsRoutine(nullptr);
    EXPECT_THROW(assets->MoveNext(), System::NullReferenceException*);
    EXPECT_TRUE(m_Log->models.empty());
    EXPECT_EQ(ModelAssetCache::GetLoadingKeys()->GetCount(), 0);
    Runtime::Ref<ModelAssetCache> none;
    EXPECT_THROW(none->LoadModel<SlotValue>(Model(7), {1, 2, 3}, m_Log->ValueSink()), System::NullReferenceException*);
}

// Two loads of one model started in the same frame make one asset load (the second waits for the
// first); both callbacks get the same cached model with their own values. A later load is
// answered from the cache without fetching the bundle again. LoadModel answers a started routine.
TEST_F(ModelAssetCacheTest, TwoLoadsOfOneModelLoadItOnce)
{
    Know({{"model00007_prefab", "modelgroup"}});
    ServeBundle("modelgroup", 100);
    CoroutineEx* first = m_Cache->LoadModel<SlotValue>(Model(7), {1, -2, 3}, m_Log->ValueSink());
    ASSERT_NE(first, nullptr);
    System::String* key = ModelAssetCache::GetModelKey(7);
    EXPECT_TRUE(ModelAssetCache::GetLoadingKeys()->Contains(key)) << "started: its first step ran";
    m_Cache->LoadModel<SlotValue>(Model(7), {4, 5, 6}, m_Log->ValueSink());

    int32_t mostLoads = 0;
    ASSERT_TRUE(PumpUntil([&] { return m_Log->models.size() == 2 && LoadCount("modelgroup") == 0; },
                          [&] { mostLoads = std::max(mostLoads, LoadCount("modelgroup")); }));
    EXPECT_EQ(mostLoads, 1) << "one asset load for both";
    EXPECT_EQ(RequestCountOf(BundleRoute("modelgroup")), 1);
    EXPECT_EQ(TextOf(m_Log->models[0]), "text of model00007_prefab");
    EXPECT_EQ(m_Log->models[1], m_Log->models[0]);
    ASSERT_EQ(m_Log->values.size(), 2u);
    EXPECT_EQ(m_Log->values[0].slot, 1);
    EXPECT_EQ(m_Log->values[0].pose, -2);
    EXPECT_EQ(m_Log->values[0].flags, 3);
    EXPECT_EQ(m_Log->values[1].slot, 4);
    EXPECT_EQ(m_Log->values[1].flags, 6);
    NuvraEngine::Object* cached = nullptr;
    EXPECT_TRUE(ModelAssetCache::GetModels()->TryGetValue(key, cached));
    EXPECT_EQ(cached, m_Log->models[0]);
    EXPECT_EQ(ModelAssetCache::GetLoadingKeys()->GetCount(), 0);

    // The bundle was unloaded after the load; the cache answers without it.
    m_Cache->LoadModel<System::String*>(Model(7), LoadText("again"), m_Log->NameSink());
    ASSERT_TRUE(PumpUntil([&] { return m_Log->models.size() == 3; }));
    EXPECT_EQ(m_Log->models[2], cached);
    ASSERT_EQ(m_Log->names.size(), 1u);
    EXPECT_EQ(System::String::ToUtf8(m_Log->names[0]), "again");
    EXPECT_EQ(RequestCountOf(BundleRoute("modelgroup")), 1);
}

// A model the bundle lacks, or one the content list does not know, ends with the callback given
// null and the caller's value; nothing is cached and the key is given back, so a later load tries
// again. Without a callback the routine still loads and ends.
TEST_F(ModelAssetCacheTest, AModelNotLoadedGivesTheCallbackNull)
{
    Know({{"model00031_prefab", "lackgroup"}});
    ServeBundle("lackgroup");
    for (const uint16_t id : {31, 44})
    {
        SCOPED_TRACE(id);
        m_Log->models.clear();
        m_Log->values.clear();
        m_Cache->LoadModel<SlotValue>(Model(id), {id, 9, 1}, m_Log->ValueSink());
        ASSERT_TRUE(PumpUntil([&] { return m_Log->models.size() == 1; }));
        EXPECT_EQ(m_Log->models[0], nullptr);
        EXPECT_EQ(m_Log->values[0].slot, id);
        EXPECT_EQ(m_Log->values[0].pose, 9);
        EXPECT_FALSE(ModelAssetCache::GetModels()->ContainsKey(ModelAssetCache::GetModelKey(id)));
        EXPECT_EQ(ModelAssetCache::GetLoadingKeys()->GetCount(), 0);
    }
    EXPECT_EQ(RequestCountOf(BundleRoute("lackgroup")), 1);

    Know({{"model00012_prefab", "quietgroup"}});
    ServeBundle("quietgroup");
    System::String* key = ModelAssetCache::GetModelKey(12);
    m_Cache->LoadModel<SlotValue>(Model(12), {0, 0, 0}, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return ModelAssetCache::GetModels()->ContainsKey(key); }));
    EXPECT_EQ(m_Log->models.size(), 1u) << "no callback was called";
}

// Disposed routines end: a later MoveNext calls nothing. A model load disposed while it waits for
// its asset gives its key back, so the next load of that model does not wait for it. Reset is not
// supported.
TEST_F(ModelAssetCacheTest, DisposedRoutinesEndAndGiveTheirKeyBack)
{
    System::Collections::IEnumerator* callback = m_Cache->LoadModelRoutine<SlotValue>(Model(7), {1, 2, 3}, m_Log->ValueSink());
    dynamic_cast<System::IDisposable*>(callback)->Dispose();
    EXPECT_FALSE(callback->MoveNext());
    EXPECT_THROW(callback->Reset(), System::NotSupportedException*);
    EXPECT_EQ(ModelAssetCache::GetLoadingKeys()->GetCount(), 0) << "nothing started";

    Know({{"model00020_prefab", "dropgroup"}});
    ServeBundle("dropgroup", 100);
    System::String* key = ModelAssetCache::GetModelKey(20);
    System::Collections::IEnumerator* assets = m_Cache->LoadAssetsRoutine(Model(20));
    const uint32_t handle = Runtime::GCHandle::New(dynamic_cast<System::Object*>(assets));
    ASSERT_TRUE(assets->MoveNext());
    EXPECT_TRUE(ModelAssetCache::GetLoadingKeys()->Contains(key));
    dynamic_cast<System::IDisposable*>(assets)->Dispose();
    EXPECT_FALSE(ModelAssetCache::GetLoadingKeys()->Contains(key));
    EXPECT_FALSE(assets->MoveNext());

    m_Cache->LoadModel<SlotValue>(Model(20), {8, 0, 0}, m_Log->ValueSink());
    ASSERT_TRUE(PumpUntil([&] { return m_Log->models.size() == 1 && LoadCount("dropgroup") == 0; }));
    EXPECT_EQ(TextOf(m_Log->models[0]), "text of model00020_prefab");
    EXPECT_EQ(m_Log->values[0].slot, 8);
    Runtime::GCHandle::Free(handle);
}
