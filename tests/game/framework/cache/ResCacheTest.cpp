// The resource cache as a component in a scene: loads merged per key through the real routine
// manager, references, the 30-frame eviction by priority and idleness, and failed loads.
#include "game/framework/cache/ResCache.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/framework/CoroutineMgr.h"
#include "game/lib/generic/LinkList.h"
#include "game/framework/cache/CacheEntryCallback.h"
#include "game/framework/cache/CacheHolder.h"
#include "game/framework/cache/CacheLoadRequest.h"
#include "game/framework/cache/CacheLoadRoutine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

// A load that finishes in its first step: a new game object named after the key, destroyed
// when evicted; keys starting with "bad" fail.
class LoadStep final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        const std::string name = key->ToUtf8();
        request->succeeded = name.rfind("bad", 0) != 0;
        if (request->succeeded)
        {
            request->value = Runtime::New<GameObject>(key);
            request->unloadKind = unloadKind;
        }
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<LoadStep>& builder)
    {
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&LoadStep::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&LoadStep::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    System::String* key;
    CacheLoadRequest* request;
    int32_t unloadKind;
};

class TestCache final : public ResCache<System::String*, GameObject>
{
public:
    int32_t starts = 0;
    int32_t unloadKind = CacheEntry::kDestroyObject;
    // The last load started, for tests that step it by hand.
    LoadStep* lastLoad = nullptr;

protected:
    System::Object* StartLoad(System::String* const& key, CacheLoadRequest* request, System::Object* argument) override
    {
        ++starts;
        if (key->ToUtf8() == "missing")
            return nullptr;
        lastLoad = Runtime::New<LoadStep>();
        lastLoad->key = key;
        lastLoad->request = request;
        lastLoad->unloadKind = unloadKind;
        return lastLoad;
    }
};

std::vector<std::string> s_Released;
void NoteReleased(CacheEntry* entry)
{
    s_Released.push_back(static_cast<System::String*>(entry->key)->ToUtf8());
}

CacheEntryCallback* Owner()
{
    return static_cast<CacheEntryCallback*>(System::Delegate::Of<&NoteReleased>(Runtime::ClassOf<CacheEntryCallback>(), nullptr));
}

// The keys of a list from its eviction end.
std::string Keys(LinkList<CacheEntry>* list)
{
    std::string keys;
    for (LinkListNode* node = list->get_First(); list->IsNode(node); node = node->next)
        keys += static_cast<System::String*>(LinkList<CacheEntry>::ValueOf(node)->key)->ToUtf8();
    return keys;
}

class ResCacheTest : public SceneTest
{
protected:
    ResCacheTest()
    {
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("CacheTests.dll");
            Runtime::RegisterClass<LoadStep, System::Object>(image, "Tests", "LoadStep");
            Runtime::RegisterClass<TestCache, ResCache<System::String*, GameObject>>(image, "Tests", "TestCache");
        }
        RefreshClassTables();
        s_Released.clear();
        cache = NewObject("Cache")->AddComponent<TestCache>();
    }

    // Loads a key by stepping the load routine and the load it starts by hand; the entry.
    CacheEntry* LoadNow(const char* key, int32_t priority, CacheEntryCallback* owner = nullptr)
    {
        CacheHolder* holder = Runtime::New<CacheHolder>();
        CacheLoadRoutine* routine = cache->Load(SceneText(key), priority, holder, owner, nullptr);
        LoadStep* before = cache->lastLoad;
        if (routine->MoveNext())
        {
            if (cache->lastLoad != before)
                cache->lastLoad->MoveNext();
            while (routine->MoveNext())
            {
            }
        }
        Track(static_cast<GameObject*>(holder->entry->value));
        return holder->entry;
    }
    void Updates(int count)
    {
        for (int i = 0; i < count; ++i)
            cache->Update();
    }

    TestCache* cache;
};
} // namespace

TEST_F(ResCacheTest, TwoLoadsOfOneKeyShareOneLoadAndOneEntry)
{
    CacheHolder* first = Runtime::New<CacheHolder>();
    CacheHolder* second = Runtime::New<CacheHolder>();
    CoroutineMgr::StartRoutine(cache->Load(SceneText("hero"), CacheEntry::kPriorityMid, first, nullptr, nullptr));
    CoroutineMgr::StartRoutine(cache->Load(SceneText("hero"), CacheEntry::kPriorityMid, second, nullptr, nullptr));
    for (int frame = 0; frame < 10 && (first->entry == nullptr || second->entry == nullptr); ++frame)
        Frame();
    ASSERT_NE(first->entry, nullptr);
    ASSERT_EQ(first->entry, second->entry);
    Track(static_cast<GameObject*>(first->entry->value));
    EXPECT_EQ(cache->starts, 1);
    EXPECT_EQ(first->entry->refs, 2);
    EXPECT_TRUE(first->entry->IsLoaded());
    EXPECT_EQ(Utf8Name(TestCache::ValueOf(first->entry)), "hero");
    EXPECT_EQ(Keys(cache->GetMidList()), "hero");

    // A cached key: the routine ends in its first step, one more reference.
    CacheHolder* third = Runtime::New<CacheHolder>();
    EXPECT_FALSE(cache->Load(SceneText("hero"), CacheEntry::kPriorityMid, third, nullptr, nullptr)->MoveNext());
    EXPECT_EQ(third->entry, first->entry);
    EXPECT_EQ(first->entry->refs, 3);
    EXPECT_EQ(cache->starts, 1);
}

TEST_F(ResCacheTest, FailedLoadsHandOutTheFailedEntryAndCacheNothing)
{
    CacheEntry* missing = LoadNow("missing", CacheEntry::kPriorityMid);
    EXPECT_EQ(missing, cache->GetFailedEntry());
    EXPECT_FALSE(missing->IsLoaded());
    CacheEntry* bad = LoadNow("bad", CacheEntry::kPriorityMid);
    EXPECT_EQ(bad, cache->GetFailedEntry());
    EXPECT_EQ(cache->GetEntryCount(), 0);
    // The next request tries again.
    LoadNow("missing", CacheEntry::kPriorityMid);
    EXPECT_EQ(cache->starts, 3);
    EXPECT_FALSE(cache->Release(SceneText("missing"), nullptr));
    EXPECT_FALSE(cache->Touch(SceneText("missing")));
}

TEST_F(ResCacheTest, EveryThirtiethFrameUnheldLowEntriesGoFirstButNeverPermanentOnes)
{
    cache->set_Limit(2);
    CacheEntry* kept = LoadNow("p", CacheEntry::kPriorityPermanent, Owner());
    cache->unloadKind = CacheEntry::kLeaveAlone;
    CacheEntry* left = LoadNow("a", CacheEntry::kPriorityLow, Owner());
    GameObject* leftObject = TestCache::ValueOf(left);
    cache->unloadKind = CacheEntry::kDestroyObject;
    CacheEntry* destroyed = LoadNow("b", CacheEntry::kPriorityLow, Owner());
    GameObject* destroyedObject = TestCache::ValueOf(destroyed);
    LoadNow("c", CacheEntry::kPriorityLow, Owner());
    for (const char* key : {"p", "a", "b", "c"})
        cache->Release(SceneText(key), nullptr);
    EXPECT_EQ(cache->GetTotal(), 4);
    EXPECT_EQ(Keys(cache->GetLowList()), "cba");

    Updates(29);
    EXPECT_EQ(cache->GetEntryCount(), 4);
    Updates(1);
    // Two evicted from the eviction end; their holders were told, "a" left alone, "c" destroyed.
    EXPECT_EQ(cache->GetTotal(), 2);
    EXPECT_EQ(Keys(cache->GetLowList()), "a");
    EXPECT_EQ(s_Released, (std::vector<std::string>{"c", "b"}));
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(destroyedObject));
    EXPECT_EQ(cache->Find(SceneText("b")), nullptr);

    cache->set_Limit(0);
    cache->ClearUnused();
    EXPECT_EQ(cache->GetEntryCount(), 1);
    EXPECT_EQ(cache->Find(SceneText("p")), kept);
    EXPECT_TRUE(NuvraEngine::Object::op_Implicit(leftObject));
    Updates(60);
    EXPECT_EQ(cache->Find(SceneText("p")), kept);
}

TEST_F(ResCacheTest, HeldEntriesStayUntilIdleForMoreThanThirtyTicks)
{
    cache->set_Limit(0);
    LoadNow("low", CacheEntry::kPriorityLow, Owner());
    LoadNow("mid", CacheEntry::kPriorityMid, Owner());
    LoadNow("high", CacheEntry::kPriorityHigh, Owner());
    // Held: neither the unheld passes nor ClearUnused take them.
    cache->ClearUnused();
    Updates(30);
    EXPECT_EQ(cache->GetEntryCount(), 3);
    // Used at tick 30: idle for more than 30 ticks only after tick 60.
    cache->Touch(SceneText("low"));
    cache->Touch(SceneText("mid"));
    Updates(30);
    EXPECT_EQ(cache->GetEntryCount(), 3);
    Updates(30);
    // The idle pass takes low and mid entries, held or not; never high ones.
    EXPECT_EQ(s_Released, (std::vector<std::string>{"low", "mid"}));
    EXPECT_EQ(cache->GetEntryCount(), 1);
    ASSERT_NE(cache->Find(SceneText("high")), nullptr);
}

TEST_F(ResCacheTest, PriorityOnlyRisesAndNodesFollowTheRequestedList)
{
    CacheEntry* entry = LoadNow("x", CacheEntry::kPriorityLow);
    LoadNow("y", CacheEntry::kPriorityMid);
    CacheEntry* found = nullptr;
    ASSERT_TRUE(cache->Retain(SceneText("x"), CacheEntry::kPriorityMid, found, nullptr));
    EXPECT_EQ(found, entry);
    EXPECT_EQ(entry->priority, CacheEntry::kPriorityMid);
    EXPECT_EQ(Keys(cache->GetMidList()), "yx");
    // Asked for with priority 4: the priority stays 2, the node goes to the low list ...
    ASSERT_TRUE(cache->Retain(SceneText("x"), CacheEntry::kPriorityLow, found, nullptr));
    EXPECT_EQ(entry->priority, CacheEntry::kPriorityMid);
    EXPECT_EQ(Keys(cache->GetLowList()), "x");
    EXPECT_EQ(entry->refs, 3);
    // ... until the last release moves it to the eviction end of its own priority's list.
    for (int i = 0; i < 3; ++i)
        cache->Release(SceneText("x"), nullptr);
    EXPECT_EQ(Keys(cache->GetLowList()), "");
    EXPECT_EQ(Keys(cache->GetMidList()), "xy");
    EXPECT_FALSE(cache->Retain(SceneText("z"), CacheEntry::kPriorityHigh, found, nullptr));
    EXPECT_EQ(found, nullptr);
}
