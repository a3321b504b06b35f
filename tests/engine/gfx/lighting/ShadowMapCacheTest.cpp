// The camera's shadow map cache: records by light, the first record of a light kept, the clear
// handing textures back to the temporary pool.
#include "engine/gfx/lighting/ShadowMapCache.h"

#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/lighting/Light.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(ShadowMapCacheTest, ASecondRecordForACachedLightKeepsTheFirst)
{
    CameraTestScene scene;
    Light& light = scene.Add<Light>(scene.MakeGameObject("light"));
    ShadowMapCache* cache = ShadowMapCache::Create();
    CachedShadowMap first;
    first.width = 512;
    CachedShadowMap second;
    second.width = 1024;
    cache->Insert(first, &light);
    cache->Insert(second, &light);
    ASSERT_NE(cache->Find(&light), nullptr);
    EXPECT_EQ(cache->Find(&light)->width, 512);
    EXPECT_EQ(cache->GetCount(), 1);

    // No light is key 0; a light of its own is not found under it.
    EXPECT_EQ(cache->Find(nullptr), nullptr);
    cache->Insert(second, nullptr);
    ASSERT_NE(cache->Find(nullptr), nullptr);
    EXPECT_EQ(cache->Find(nullptr)->width, 1024);
    ShadowMapCache::Destroy(cache);
}

TEST(ShadowMapCacheTest, ClearReturnsTexturesToThePoolAndLeavesRecordsWithoutOneAlone)
{
    CameraTestScene scene;
    Light& withMap = scene.Add<Light>(scene.MakeGameObject("with map"));
    Light& withoutMap = scene.Add<Light>(scene.MakeGameObject("without map"));
    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    const int takenBefore = pool.GetTakenCount();
    CachedShadowMap record;
    record.texture = pool.GetTempBuffer(64, 64, 2, 0, Nuvra::RenderBufferManager::kRBCreatedLazily, 0, 1);
    ASSERT_NE(record.texture, nullptr);
    // Counted after the take: a free texture of the pool (one an earlier run returned) may serve it.
    const int freeBefore = pool.GetFreeCount();
    ShadowMapCache cache;
    cache.Insert(record, &withMap);
    cache.Insert(CachedShadowMap(), &withoutMap);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 1);

    cache.Clear();
    EXPECT_TRUE(cache.IsEmpty());
    EXPECT_EQ(cache.Find(&withMap), nullptr);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore + 1);
}
} // namespace
