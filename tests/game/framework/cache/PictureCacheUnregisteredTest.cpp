// The picture cache in a process that never registered its classes (as a bench that skips the
// game's start-up): no cache is made, a show completes at once and nothing is shown, and the
// error is logged once in the process.
#include "game/framework/cache/PictureCache.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

namespace
{
int s_Done = 0;
void CountDone()
{
    ++s_Done;
}

class PictureCacheUnregisteredTest : public SceneTest
{
};

TEST_F(PictureCacheUnregisteredTest, ShowsCompleteAtOnceWithoutACacheAndTheErrorIsLoggedOnce)
{
    ASSERT_FALSE(Runtime::ClassOf<PictureCache>()->IsRegistered()) << "this executable leaves the cache's classes out";
    LogCapture log;
    auto* done = static_cast<LoadDoneCallback*>(System::Delegate::Of<&CountDone>(Runtime::ClassOf<LoadDoneCallback>(), nullptr));
    s_Done = 0;
    System::String* name = System::String::NewUtf8("hall");
    EXPECT_EQ(PictureCache::ShowInImage(name, nullptr, true, done), nullptr);
    EXPECT_EQ(PictureCache::ShowInImageKeepCurrent(name, nullptr, true, done), nullptr);
    EXPECT_EQ(PictureCache::ShowInImageKeepCurrent(name, nullptr, true), nullptr) << "no completion to call";
    EXPECT_EQ(s_Done, 2);
    EXPECT_EQ(PictureCache::GetCache(), nullptr);
    EXPECT_EQ(PictureCache::GetImages(), nullptr);
    EXPECT_EQ(PictureCache::GetBaseMaterial(), nullptr);
    PictureCache::ApplyToImage(nullptr, nullptr, true);
    EXPECT_FALSE(PictureCache::Clear()->MoveNext());
    // The error is logged once for the process: a repeated run of this case adds none.
    static int s_ErrorsInTheProcess = 0;
    for (const CapturedMessage& message : log.Messages())
        s_ErrorsInTheProcess += message.text.find(PictureCache::kNotRegisteredError) != std::string::npos ? 1 : 0;
    EXPECT_EQ(s_ErrorsInTheProcess, 1);
}
} // namespace
