#include "platform/runtime/GCHandle.h"

#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/internal/GcApi.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

using namespace Tests;

namespace
{
// A disappearing link is cleared by the collector when its object is collected, without
// keeping it alive: it observes collection.
struct Watch
{
    void* link = nullptr;
};

bool Collected(const Watch& watch)
{
    return GC_call_with_alloc_lock(
               [](void* data) -> void* { return static_cast<Watch*>(data)->link == nullptr ? data : nullptr; },
               const_cast<Watch*>(&watch)) != nullptr;
}

// Allocates an object reachable only through a new handle, watched by a disappearing link
// (the watch lives in uncollectable memory so the link's storage is not scanned as a root of
// the object).
__attribute__((noinline)) uint32_t AllocateHandled(Watch* watch, int32_t food)
{
    Animal* animal = Runtime::New<Animal>();
    animal->m_Food = food;
    animal->m_Name = System::String::NewUtf8("kept");
    watch->link = reinterpret_cast<void*>(GC_HIDE_POINTER(animal));
    GC_general_register_disappearing_link(&watch->link, animal);
    return Runtime::GCHandle::New(animal);
}
} // namespace

TEST(GCHandleTest, HandleKeepsItsObjectAliveAndItsReleaseLetsItGo)
{
    Watch* watch = static_cast<Watch*>(GC_MALLOC_ATOMIC_UNCOLLECTABLE(sizeof(Watch)));
    watch->link = nullptr;
    uint32_t handle = 0;
    RunInSeparateFrame([&] { handle = AllocateHandled(watch, 41); });
    ASSERT_NE(handle, 0u);

    for (int i = 0; i < 3; ++i)
    {
        RunInSeparateFrame([] {});
        Runtime::GarbageCollector::Collect();
        ASSERT_FALSE(Collected(*watch));
        // Pointers to the object stay in a frame that is cleared afterwards.
        RunInSeparateFrame([&] {
            auto* animal = static_cast<Animal*>(Runtime::GCHandle::GetTarget(handle));
            ASSERT_NE(animal, nullptr);
            EXPECT_EQ(animal->m_Food, 41);
            EXPECT_EQ(System::String::ToUtf8(animal->m_Name), "kept");
        });
    }

    Runtime::GCHandle::Free(handle);
    EXPECT_EQ(Runtime::GCHandle::GetTarget(handle), nullptr);
    // The stack is scanned conservatively: allow a few collections for stale copies to vanish.
    EXPECT_TRUE(CollectUntil([&] { return Collected(*watch); })) << "the object may still be retained conservatively";
    GC_FREE(watch);
}

TEST(GCHandleTest, ZeroFreedAndForgedHandlesFindNothing)
{
    EXPECT_EQ(Runtime::GCHandle::New(nullptr), 0u);
    EXPECT_EQ(Runtime::GCHandle::GetTarget(0), nullptr);
    Runtime::GCHandle::Free(0);

    System::String* text = System::String::NewUtf8("x");
    const uint32_t first = Runtime::GCHandle::New(text);
    const int32_t live = Runtime::GCHandle::GetLiveCount();
    Runtime::GCHandle::Free(first);
    EXPECT_EQ(Runtime::GCHandle::GetLiveCount(), live - 1);
    Runtime::GCHandle::Free(first);
    EXPECT_EQ(Runtime::GCHandle::GetLiveCount(), live - 1);

    // The slot is reused with a new generation: the stale handle stays dead.
    const uint32_t second = Runtime::GCHandle::New(text);
    EXPECT_NE(second, first);
    EXPECT_EQ(Runtime::GCHandle::GetTarget(first), nullptr);
    EXPECT_EQ(Runtime::GCHandle::GetTarget(second), text);
    EXPECT_EQ(Runtime::GCHandle::GetTarget((second & 0xFFFFFF) | 0x00000000u), nullptr);
    EXPECT_EQ(Runtime::GCHandle::GetTarget(0x7FFFFFFFu), nullptr);
    Runtime::GCHandle::Free(second);
}
