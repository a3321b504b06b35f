/*
 * Builds small object graphs, walks them and checks which objects of a filter class reach the
 * callback. A walk starts with Begin, takes one or more starting points and finishes with End.
 * Callbacks write into the WalkReport passed as user data, which is checked after End, while the
 * walk's own counts are read before it.
 */
#include "platform/runtime/LivenessWalk.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Tests;

namespace
{
struct WalkReport
{
    std::vector<System::Object*> objects;
    std::vector<int32_t> capacities;
    int calls = 0;
};

// Assigning replaces the earlier list, so a second call would hide the first; the call counter
// reveals that.
void OnFound(System::Object* const* objects, int32_t count, void* userData)
{
    auto* collected = static_cast<WalkReport*>(userData);
    collected->objects.assign(objects, objects + count);
    ++collected->calls;
}

void OnGrown(int32_t capacity, void* userData)
{
    static_cast<WalkReport*>(userData)->capacities.push_back(capacity);
}

bool Contains(const std::vector<System::Object*>& objects, const System::Object* object)
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}
} // namespace

TEST(LivenessWalkTest, FindsObjectsOfTheFilterClassReachableThroughFieldsArraysAndValues)
{
    // root bird -> mate bird (cycle back to root), eggs array of ints, friend through an
    // interface field, and an array of Tagged values whose labels are strings.
    Bird* root = Runtime::New<Bird>();
    Bird* mate = Runtime::New<Bird>();
    Bird* friendBird = Runtime::New<Bird>();
    Bird* unreachable = Runtime::New<Bird>();
    root->m_Mate = mate;
    mate->m_Mate = root;
    mate->m_Friend = friendBird;
    root->m_Eggs = System::ArrayOf<int32_t>::New(4);
    root->m_Name = System::String::NewUtf8("root");
    // Element 1 is never set, so the walk also has to pass over an empty element.
    auto* flock = System::ArrayOf<Animal*>::New(3);
    flock->At(0) = root;
    flock->At(2) = Runtime::New<Animal>();

    WalkReport collected;
    Runtime::LivenessWalk* walk =
        Runtime::LivenessWalk::Begin(Runtime::ClassOf<Bird>(), 1, &OnFound, &OnGrown, &collected);
    walk->FromObject(flock);
    // The filter limits what is reported, not what is followed: the array and the plain Animal are
    // visited but not counted here. Root and mate point at each other, yet each counts once.
    EXPECT_EQ(walk->GetFoundCount(), 3);
    EXPECT_EQ(walk->GetVisitedCount(), 7) << "flock, its animal, three birds, eggs and name";
    Runtime::LivenessWalk::End(walk);

    EXPECT_EQ(collected.calls, 1);
    ASSERT_EQ(collected.objects.size(), 3u);
    // Only the root's position is checked; the order of the other two birds is left open.
    EXPECT_EQ(collected.objects[0], root);
    EXPECT_TRUE(Contains(collected.objects, mate));
    EXPECT_TRUE(Contains(collected.objects, friendBird));
    EXPECT_FALSE(Contains(collected.objects, unreachable));
    // The walk began with room for 1 object. The second bird grows it to 2 and the third to 4,
    // hence two reports.
    EXPECT_EQ(collected.capacities, (std::vector<int32_t>{2, 4}));

    // Strings inside value-type array elements.
    auto* tags = System::Array::New(Runtime::ClassOf<Tagged>(), 2);
    System::String* label = System::String::NewUtf8("label");
    // The element is a struct stored in the array itself, so the walk must look for the reference
    // inside it.
    tags->At<Tagged>(1) = Tagged{7, label};
    WalkReport strings;
    // The growth callback may be null; the single string fits the capacity of 4 anyway.
    walk = Runtime::LivenessWalk::Begin(Runtime::ClassOf<System::String>(), 4, &OnFound, nullptr, &strings);
    walk->FromObject(tags);
    Runtime::LivenessWalk::End(walk);
    EXPECT_EQ(strings.objects, (std::vector<System::Object*>{label}));
}

TEST(LivenessWalkTest, StaticFieldsAreRoots)
{
    Animal* favourite = Runtime::New<Animal>();
    Animal::s_Favourite = favourite;
    WalkReport collected;
    Runtime::LivenessWalk* walk =
        Runtime::LivenessWalk::Begin(Runtime::ClassOf<Animal>(), 8, &OnFound, nullptr, &collected);
    walk->FromStatics();
    // The object is reached a second time, from the static and now directly, but is reported once,
    // so one walk remembers its visits across starting points.
    walk->FromObject(favourite);
    Runtime::LivenessWalk::End(walk);
    // Clearing the static is what leaves the second walk with nothing to find.
    Animal::s_Favourite = nullptr;
    EXPECT_EQ(collected.objects, (std::vector<System::Object*>{favourite}));

    WalkReport none;
    walk = Runtime::LivenessWalk::Begin(Runtime::ClassOf<Animal>(), 8, &OnFound, nullptr, &none);
    walk->FromStatics();
    walk->FromObject(nullptr);
    Runtime::LivenessWalk::End(walk);
    // A null start is accepted, and with nothing found the callback is not called at all, not even
    // with a count of 0.
    EXPECT_EQ(none.calls, 0);
}
