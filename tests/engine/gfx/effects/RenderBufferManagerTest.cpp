// The temporary render-texture pool: camera-relative sizes, refused requests, reuse of the oldest
// matching release, the matching rule, ageing out by garbage collection and release errors.
#include "engine/gfx/effects/RenderBufferManager.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/textures/TextureTestSupport.h"

using Nuvra::Camera;
using Nuvra::RenderBufferManager;
using Nuvra::RenderTexture;

namespace
{
constexpr int kARGB32 = 0;
constexpr int kDepth24 = 2;

// Fixture with its own pool, separate from the process-wide one. A camera is made only on request,
// since having no current camera is itself a tested case.
class RenderBufferManagerTest : public TextureTestBase
{
protected:
    void TearDown() override
    {
        // The pool goes first, then the camera, then the texture it renders into. The camera is
        // cleared as current before it is destroyed so that the render manager does not keep a
        // dangling pointer.
        pool.Cleanup();
        if (camera != nullptr)
        {
            Nuvra::GetRenderManager().SetCurrentCamera(nullptr);
            DestroySingleObject(camera);
        }
        if (cameraTarget != nullptr)
            DestroySingleObject(cameraTarget);
        TextureTestBase::TearDown();
    }

    // A current camera rendering into a target of the given size.
    void MakeCurrentCamera(int width, int height)
    {
        // The camera takes its size from this target, so width and height here are the base for
        // camera-relative requests.
        cameraTarget = Nuvra::CreateRenderTextureObject();
        cameraTarget->SetWidth(width);
        cameraTarget->SetHeight(height);
        Nuvra::Object* object = ProduceObjectOfClass<Camera>(kMemRenderer, kCreateObjectDefault);
        camera = static_cast<Camera*>(Nuvra::Object::AllocateAndAssignInstanceID(object));
        camera->Reset();
        camera->SetTargetTexture(cameraTarget);
        Nuvra::GetRenderManager().SetCurrentCamera(camera);
    }

    // Asks for a 24-bit depth ARGB32 texture. Anti-aliasing comes before readWrite here, but
    // GetTempBuffer takes them the other way round; both are int, so the compiler would not notice
    // a swap.
    RenderTexture* Get(int width, int height, uint32_t flags = 0, int antiAliasing = 1, int readWrite = 1)
    {
        return pool.GetTempBuffer(width, height, kDepth24, kARGB32, flags, readWrite, antiAliasing);
    }
    // Looks up by ID because the pointer to a destroyed texture must not be used; tests save the
    // ID while the texture is alive.
    static bool Alive(int32_t instanceID) { return Nuvra::Object::IDToPointer(instanceID) != nullptr; }

    RenderBufferManager pool;
    Camera* camera = nullptr;
    RenderTexture* cameraTarget = nullptr;
};
} // namespace

TEST_F(RenderBufferManagerTest, CameraRelativeSizesComeFromTheCurrentCamera)
{
    // A negative size needs a camera to be relative to; without one the request gives null and
    // counts nothing as taken.
    EXPECT_EQ(Get(-2, -2), nullptr) << "no current camera";
    EXPECT_EQ(pool.GetTakenCount(), 0);

    MakeCurrentCamera(1024, 768);
    // A size of -n means the camera's side divided by n, rounded down: 1024 / 3 gives 341. A
    // positive size counts only if both are positive. With 256 x 0 both sides become the camera's
    // full 1024 x 768, and with -3 x 100 the height becomes 768, not 100.
    struct Case
    {
        int width, height, expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {-2, -2, 512, 384},
        {256, 0, 1024, 768},
        {0, -4, 1024, 192},
        {-3, 100, 341, 768},
        {300, 200, 300, 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        RenderTexture* texture = Get(c.width, c.height);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), c.expectedWidth);
        EXPECT_EQ(texture->GetHeight(), c.expectedHeight);
    }
}

TEST_F(RenderBufferManagerTest, InvalidRequestsGiveNullAndCreateNothing)
{
    // With a current camera, the cube request of -1 x -1 cannot fail for lack of one. The camera
    // is even square with a power-of-two side, so the refusal comes from the cube having no
    // explicit size.
    MakeCurrentCamera(64, 64);
    // Each row breaks one rule. Anti-aliasing of 0 is refused too: a texture without it is asked
    // for with 1.
    struct Case
    {
        const char* what;
        int width, height;
        uint32_t flags;
        int antiAliasing;
    };
    const Case cases[] = {
        {"anti-aliasing 3", 64, 64, 0, 3},
        {"anti-aliasing 0", 64, 64, 0, 0},
        {"anti-aliasing 16", 64, 64, 0, 16},
        {"cube map of unequal sides", 256, 128, RenderBufferManager::kRBCubemap, 1},
        {"cube map of non-power-of-two sides", 96, 96, RenderBufferManager::kRBCubemap, 1},
        {"cube map without a size", -1, -1, RenderBufferManager::kRBCubemap, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Get(c.width, c.height, c.flags, c.antiAliasing), nullptr);
    }
    EXPECT_EQ(pool.GetTakenCount(), 0);

    // A valid cube request with four samples, showing that the flag alone did not cause the
    // refusals above.
    RenderTexture* cube = Get(128, 128, RenderBufferManager::kRBCubemap, 4);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetDimension(), 4);
    EXPECT_EQ(cube->GetAntiAliasing(), 4);
}

TEST_F(RenderBufferManagerTest, NewTexturesAreHiddenNamedAndCreatedUnlessLazy)
{
    RenderTexture* first = Get(32, 16);
    RenderTexture* lazy = Get(8, 8, RenderBufferManager::kRBCreatedLazily);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(lazy, nullptr);
    // The number counts the textures this pool has created, starting at 1, and the size follows
    // it.
    EXPECT_EQ(std::string(first->GetName()), "TempBuffer 1 32x16");
    EXPECT_EQ(std::string(lazy->GetName()), "TempBuffer 2 8x8");
    EXPECT_EQ(first->GetHideFlags(), 61u);
    EXPECT_TRUE(first->IsCreated());
    // The lazy flag gives back a texture object that has not been created on the device yet.
    EXPECT_FALSE(lazy->IsCreated());
    EXPECT_EQ(first->GetDimension(), 2);
}

// Texture a is released at frame 10 and b at frame 12, because each collection moves the pool on
// by one frame. Both match the request, so the older release, a, must come back first and b
// second.
TEST_F(RenderBufferManagerTest, TheOldestMatchingReleaseIsReused)
{
    RenderTexture* a = Get(64, 64);
    RenderTexture* b = Get(64, 64);
    // Both textures are still taken, so these collections only advance the frame count.
    for (int frame = 0; frame < 10; ++frame)
        pool.GarbageCollect(15);
    pool.ReleaseTempBuffer(a);
    pool.GarbageCollect(15);
    pool.GarbageCollect(15);
    pool.ReleaseTempBuffer(b);
    EXPECT_EQ(pool.GetFreeCount(), 2);

    RenderTexture* reused = Get(64, 64);
    EXPECT_EQ(reused, a);
    EXPECT_EQ(pool.GetFreeCount(), 1);
    EXPECT_EQ(pool.GetTakenCount(), 1);
    EXPECT_EQ(reused->GetSettings().m_WrapMode, 1);
    EXPECT_EQ(reused->GetSettings().m_FilterMode, 1);
    EXPECT_EQ(Get(64, 64), b);
    EXPECT_EQ(pool.GetFreeCount(), 0);
}

TEST_F(RenderBufferManagerTest, AReleasedTextureIsReusedOnlyWhenEverySettingMatches)
{
    // Every row but the first changes one setting of the released 64 x 32 texture. The lazy flag
    // affects only when a texture is created, so it does not prevent reuse, while the
    // sample-only-depth flag does.
    struct Case
    {
        const char* what;
        int width, height, depth, color;
        uint32_t flags;
        int readWrite, antiAliasing;
        bool reused;
    };
    const Case cases[] = {
        {"same settings", 64, 32, kDepth24, kARGB32, 0, 1, 1, true},
        {"lazy flag is not part of the match", 64, 32, kDepth24, kARGB32, RenderBufferManager::kRBCreatedLazily, 1, 1,
         true},
        {"other width", 32, 32, kDepth24, kARGB32, 0, 1, 1, false},
        {"other height", 64, 64, kDepth24, kARGB32, 0, 1, 1, false},
        {"other depth", 64, 32, 1, kARGB32, 0, 1, 1, false},
        {"other colour format", 64, 32, kDepth24, 2, 0, 1, 1, false},
        {"sRGB differs", 64, 32, kDepth24, kARGB32, 0, 2, 1, false},
        {"anti-aliasing differs", 64, 32, kDepth24, kARGB32, 0, 1, 2, false},
        {"creation flag bit 2 differs", 64, 32, kDepth24, kARGB32, RenderBufferManager::kRBSampleOnlyDepth, 1, 1,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RenderTexture* released = Get(64, 32);
        pool.ReleaseTempBuffer(released);
        RenderTexture* got = pool.GetTempBuffer(c.width, c.height, c.depth, c.color, c.flags, c.readWrite,
                                                c.antiAliasing);
        ASSERT_NE(got, nullptr);
        // The released texture is still alive in the free list when nothing matches, so a new one
        // cannot have its address and comparing pointers is reliable.
        EXPECT_EQ(got == released, c.reused);
        // Empties the pool so that a texture left by one row cannot satisfy the next.
        pool.Cleanup();
    }
}

TEST_F(RenderBufferManagerTest, FreeTexturesDieAtTheSixteenthCollection)
{
    RenderTexture* texture = Get(16, 16);
    const int32_t id = texture->GetInstanceID();
    pool.ReleaseTempBuffer(texture);
    // A texture goes when its age exceeds the limit. After 15 collections its age is 15, which is
    // not over 15; the sixteenth makes it 16. With a limit of 0 the first collection is enough.
    for (int collection = 1; collection <= 15; ++collection)
    {
        pool.GarbageCollect(15);
        ASSERT_TRUE(Alive(id)) << "collection " << collection;
    }
    pool.GarbageCollect(15);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ(pool.GetFreeCount(), 0);

    // Age 0 keeps nothing released before this collection.
    RenderTexture* next = Get(16, 16);
    const int32_t nextID = next->GetInstanceID();
    pool.ReleaseTempBuffer(next);
    pool.GarbageCollect(0);
    EXPECT_FALSE(Alive(nextID));

    // Taken textures are never collected.
    RenderTexture* taken = Get(16, 16);
    for (int collection = 0; collection < 40; ++collection)
        pool.GarbageCollect(0);
    EXPECT_TRUE(Alive(taken->GetInstanceID()));
}

TEST_F(RenderBufferManagerTest, ATextureDestroyedWhileFreeIsSkipped)
{
    RenderTexture* a = Get(16, 16);
    RenderTexture* b = Get(16, 16);
    pool.ReleaseTempBuffer(a);
    pool.ReleaseTempBuffer(b);
    // The pool still has an entry for a, which was released first. The next request must notice
    // that the texture is gone and move on to b.
    DestroySingleObject(a);
    EXPECT_EQ(Get(16, 16), b);
    // With b taken, the entry of the destroyed texture is the only thing that could still be
    // counted as free.
    pool.GarbageCollect(0);
    EXPECT_EQ(pool.GetFreeCount(), 0);
}

TEST_F(RenderBufferManagerTest, ReleasingATextureThePoolDidNotHandOutIsAnError)
{
    // Null is ignored without an error.
    pool.ReleaseTempBuffer(nullptr);
    EXPECT_TRUE(Errors().empty());

    RenderTexture* foreign = Nuvra::CreateRenderTextureObject();
    pool.ReleaseTempBuffer(foreign);
    EXPECT_TRUE(Reported("Attempting to release RenderTexture that were not gotten as a temp buffer"));
    EXPECT_EQ(pool.GetFreeCount(), 0);
    // The refused texture did not enter the pool, so it remains the test's to destroy.
    DestroySingleObject(foreign);

    // The same message is expected again below; without clearing, the first report would satisfy
    // that check.
    ClearReportedMessages();
    RenderTexture* texture = Get(16, 16);
    pool.ReleaseTempBuffer(texture);
    // The first release already moved the texture out of the taken ones, so the second is treated
    // like a foreign texture. Entering it twice would let the pool hand it to two users at once.
    pool.ReleaseTempBuffer(texture);
    EXPECT_TRUE(Reported("Attempting to release RenderTexture that were not gotten as a temp buffer"));
    EXPECT_EQ(pool.GetFreeCount(), 1);
}

TEST_F(RenderBufferManagerTest, CleanupDestroysTakenAndFreeTextures)
{
    // This texture is never released, yet Cleanup destroys it as well, so pointers obtained from
    // the pool must not be used afterwards.
    const int32_t taken = Get(16, 16)->GetInstanceID();
    RenderTexture* released = Get(8, 8);
    const int32_t free = released->GetInstanceID();
    pool.ReleaseTempBuffer(released);
    pool.Cleanup();
    EXPECT_FALSE(Alive(taken));
    EXPECT_FALSE(Alive(free));
    EXPECT_EQ(pool.GetTakenCount(), 0);
    EXPECT_EQ(pool.GetFreeCount(), 0);
}

TEST_F(RenderBufferManagerTest, ThePlayerLoopCollectsTheProcessPoolWhileItExists)
{
    // Starts from no process pool. Getting the pool creates it and installs the player-loop
    // callback, and destroying it removes the callback, so the loop cannot call into a pool that
    // is gone.
    Nuvra::DestroyRenderBufferManager();
    EXPECT_EQ(GetPlayerLoopServices().renderTexturePoolFrameMaintenance, nullptr);
    RenderBufferManager& process = Nuvra::GetRenderBufferManager();
    ASSERT_NE(GetPlayerLoopServices().renderTexturePoolFrameMaintenance, nullptr);

    RenderTexture* texture = process.GetTempBuffer(16, 16, 0, kARGB32, 0, 1, 1);
    const int32_t id = texture->GetInstanceID();
    process.ReleaseTempBuffer(texture);
    // Sixteen frames with a limit of 15 are just enough to age the texture out, and a new pool's
    // frame counter goes from 0 to 16.
    for (int frame = 0; frame < 16; ++frame)
        GetPlayerLoopServices().renderTexturePoolFrameMaintenance(15);
    EXPECT_EQ(process.GetCurrentFrame(), 16u);
    EXPECT_FALSE(Alive(id));

    Nuvra::DestroyRenderBufferManager();
    // The pointer getter is used here because it does not create a pool; GetRenderBufferManager
    // would make a new one and install the callback again.
    EXPECT_EQ(Nuvra::GetRenderBufferManagerPtr(), nullptr);
    EXPECT_EQ(GetPlayerLoopServices().renderTexturePoolFrameMaintenance, nullptr);
}
