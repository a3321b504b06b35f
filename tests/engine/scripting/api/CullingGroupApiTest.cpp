// The script side of culling groups: Dispose destroys the native group and clears the field (a
// second Dispose does nothing); the finalizer of an undisposed group reports it and only marks it
// for the main thread, which destroys it before the next cull.
#include "engine/gfx/camera/CullingGroup.h"
#include "engine/scripting/api/graphics/CullingGroup.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <string>

TEST_F(ApiTest, CullingGroupDisposeFreesAndTheFinalizerLeavesTheGroupToTheMainThread)
{
    CullingGroupList* groups = GetCullingGroups();
    ASSERT_NE(groups, nullptr);
    const int before = groups->GetCount();

    auto* disposed = Runtime::New<NuvraEngine::CullingGroup>();
    disposed->AttachNative(new ::CullingGroup(0, 0));
    EXPECT_EQ(groups->GetCount(), before + 1);
    disposed->Dispose();
    EXPECT_EQ(groups->GetCount(), before);
    EXPECT_EQ(disposed->GetNativeGroup(), nullptr);
    disposed->Dispose();
    EXPECT_EQ(groups->GetCount(), before);

    auto* forgotten = Runtime::New<NuvraEngine::CullingGroup>();
    auto* group = new ::CullingGroup(0, 0);
    forgotten->AttachNative(group);
    LogCapture log;
    forgotten->Finalize();
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, std::string("Culling group was not disposed. You have to call Dispose "
                                                  "explicitly from the main thread. This will likely result in a "
                                                  "crash."));
    EXPECT_EQ(forgotten->GetNativeGroup(), nullptr);
    EXPECT_EQ(groups->GetCount(), before + 1) << "still listed, only marked";
    EXPECT_TRUE(group->IsFinalizePending());
    DestroyFinalizedCullingGroups();
    EXPECT_EQ(groups->GetCount(), before);
}
