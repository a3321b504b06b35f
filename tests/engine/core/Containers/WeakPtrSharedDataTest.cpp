/*
 * Tests a reference-counted record that outlives the object it points to: clearing the target
 * leaves the record alive, and the last release deletes it.
 */
#include "engine/core/Containers/WeakPtrSharedData.h"

#include <gtest/gtest.h>

namespace
{
// Does not own its target. The destroyed flag must outlive the record, since the destructor writes
// to it.
struct TargetRecord : WeakPtrSharedData
{
    TargetRecord(int* target, bool* destroyed) : WeakPtrSharedData(kMemAudio), target(target), destroyed(destroyed) {}
    ~TargetRecord() override { *destroyed = true; }
    void ClearTarget() override { target = nullptr; }
    int* target;
    bool* destroyed;
};
} // namespace

TEST(WeakPtrSharedData, RecordKeepsItsLabelAndForgetsItsTarget)
{
    int voice = 7;
    bool destroyed = false;
    TargetRecord* record = new TargetRecord(&voice, &destroyed);
    WeakPtrSharedData* shared = record;
    EXPECT_EQ(shared->GetMemLabel(), kMemAudio);
    EXPECT_EQ(shared->GetRefCount(), 1);

    shared->AddRef();
    shared->ClearTarget();
    EXPECT_EQ(record->target, nullptr);
    // The count goes from 2 to 1 here and to 0 at the next release, after which just the flag may
    // be read.
    shared->ReleaseDeleting();
    EXPECT_FALSE(destroyed);
    shared->ReleaseDeleting();
    EXPECT_TRUE(destroyed);
}
