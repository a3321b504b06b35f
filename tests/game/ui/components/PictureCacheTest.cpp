// The picture cache over the UI system's raw images: budgets by device tier, one load of a name
// shown in two images and the reset of both to the base material, the hidden show, a name that
// loads nothing, the keep-current rule while a bundle load runs, eviction over the budget (an
// oversized pair shown uncached) and the clear routine. Pairs come from a resource manager of
// the test (built-in resources) and from the served assets (bundles).
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/cache/PictureCache.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using NuvraEngine::Material;
using NuvraEngine::Texture2D;
using NuvraEngine::UI::RawImage;

// Raised once per finished show, not per load. The tests wait for running totals (3, then 4), so
// the constructor has to set it back to 0.
int s_Done = 0;
void CountDone()
{
    ++s_Done;
}
// Read through TestTier at the time of the call, so a test can change the tier without setting the
// source again.
int32_t s_Tier = 0;
int32_t TestTier()
{
    return s_Tier;
}

int32_t TextureId(const char* name)
{
    return NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(name));
}

class PictureCacheTest : public UIComponentTest
{
protected:
    // Puts a resource manager of the test into the manager context, so that built-in loads find
    // only what the test adds. This has to come before the first picture is shown.
    PictureCacheTest() : resources(std::make_unique<Nuvra::ResourceManager>(kMemBaseObject, kCreateObjectDefault))
    {
        // Kept so that the destructor can put it back; otherwise the context would go on pointing
        // at a manager that is freed together with the fixture.
        previous = GetManagerFromContext(ManagerContext::kResourceManager);
        SetManagerInContext(ManagerContext::kResourceManager, resources.get());
        s_Done = 0;
        s_Tier = 2;
        PictureCache::SetTierSource(&TestTier);
        baseTexture = Texture("base", 4, 4);
        // A separate material made from the default graphic one. Tests compare its pointer to tell
        // whether an image is on the base material or on one of its own.
        base = Runtime::New<Material>(NuvraEngine::UI::Graphic::get_defaultGraphicMaterial());
        base->SetTexture(TextureId("_MainTex"), baseTexture);
        // The cache finds its base material under this path. The reset test depends on it, as it
        // expects exactly this object back in the images.
        resources->AddResource("materials/picturebase", base->GetInstanceID());
        canvas = MakeCanvas("Canvas");
    }
    // The body runs before the members are destroyed, so the previous manager is back in the
    // context by the time `resources` is freed.
    ~PictureCacheTest() override
    {
        // A fresh cache for each test: its remembered images are the test's.
        NuvraEngine::Object::DestroyImmediate(PictureCache::GetCache());
        PictureCache::SetTierSource(nullptr);
        SetManagerInContext(ManagerContext::kResourceManager, previous);
    }

    Texture2D* Texture(const char* name, int32_t width, int32_t height)
    {
        auto* texture = Runtime::New<Texture2D>(width, height);
        texture->set_name(System::String::NewUtf8(name));
        return texture;
    }
    // A pair whose main texture is named after the picture (as the picture assets are).
    TexturePair* Pair(const char* name, int32_t size = 8)
    {
        auto* pair = NuvraEngine::ScriptableObject::CreateInstance<TexturePair>();
        pair->mainTexture = Texture(name, size, size);
        pair->secondTexture = Texture((std::string(name) + "_second").c_str(), size, size);
        return pair;
    }
    // Adds the pair under "pictures/" and its name, so a show of "hero" finds "pictures/hero" as a
    // built-in resource. Pairs meant to come from a bundle go into ServedAssets instead.
    TexturePair* AsResource(const char* name, int32_t size = 8)
    {
        TexturePair* pair = Pair(name, size);
        resources->AddResource((std::string("pictures/") + name).c_str(), pair->GetInstanceID());
        return pair;
    }
    RawImage* Image(const char* name) { return MakeGraphic<RawImage>(name, canvas); }
    // The delegate has no target, since CountDone is a free function; every call makes a new one.
    static LoadDoneCallback* Done()
    {
        return static_cast<LoadDoneCallback*>(System::Delegate::Of<&CountDone>(Runtime::ClassOf<LoadDoneCallback>(), nullptr));
    }
    static System::String* Text(const char* text) { return System::String::NewUtf8(text); }
    bool Active(RawImage* image) { return image->get_gameObject()->get_activeSelf(); }
    // Reads the texture from the image's material. The source texture is held separately, so the
    // tests check both.
    NuvraEngine::Texture* Main(RawImage* image) { return image->get_material()->GetTexture(TextureId("_MainTex")); }

    std::unique_ptr<Nuvra::ResourceManager> resources;
    Nuvra::Object* previous = nullptr;
    Texture2D* baseTexture = nullptr;
    Material* base = nullptr;
    NuvraEngine::GameObject* canvas = nullptr;
};

TEST_F(PictureCacheTest, TheBudgetFollowsTheDeviceTier)
{
    // Only tiers 3 and 2 have larger budgets. Every other value tried, including 4, gets the
    // budget of tier 1, so a tier above the known ones is not treated as the highest.
    const std::pair<int32_t, int32_t> cases[] = {{3, 5242980}, {2, 4194404}, {1, 3145828}, {0, 3145828}, {4, 3145828}};
    for (const auto& [tier, budget] : cases)
    {
        s_Tier = tier;
        EXPECT_EQ(PictureCache::GetBudget(), budget) << "tier " << tier;
    }
    // The loop ends with tier 4, so the tier is set back to 2 before the cache is asked for its
    // limit.
    s_Tier = 2;
    EXPECT_EQ(PictureCache::GetCache()->get_Limit(), 4194404);
    // With no tier source the budget is the smallest one, the same as for tier 1.
    PictureCache::SetTierSource(nullptr);
    EXPECT_EQ(PictureCache::GetBudget(), 3145828);
}

TEST_F(PictureCacheTest, OneNameInTwoImagesFillsBothAndTheResetPutsBothBackOnTheBaseMaterial)
{
    TexturePair* pair = AsResource("hero");
    RawImage* first = Image("First");
    RawImage* second = Image("Second");
    RawImage* other = Image("Other");
    // All three requests are made before any frame runs, so the second and third arrive while the
    // pair is not yet loaded. They must share one load and still each report when done.
    PictureCache::ShowInImage(Text("hero"), first, true, Done());
    PictureCache::ShowInImage(Text("hero"), second, true, Done());
    PictureCache::ShowInImage(Text("hero"), other, true, Done());
    // The image is hidden as soon as it is requested and appears only when the load completes some
    // frames later.
    EXPECT_FALSE(Active(first));
    ASSERT_TRUE(FramesUntil([] { return s_Done == 3; }));
    // Three shows leave a single entry, because the cache counts names and not images.
    EXPECT_EQ(PictureCache::GetCache()->GetEntryCount(), 1);
    for (RawImage* image : {first, second})
    {
        EXPECT_TRUE(Active(image));
        EXPECT_EQ(image->get_sourceTexture(), pair->mainTexture);
        EXPECT_EQ(Main(image), pair->mainTexture);
        // The picture goes into a material other than the base. Written into the base itself, it
        // would appear in every image that uses the base.
        EXPECT_NE(image->get_material(), base);
    }
    EXPECT_EQ(PictureCache::GetImages()->GetCount(), 3);

    // Another picture in the third image: the reset of the first pair leaves it alone.
    AsResource("villain");
    // The image is already remembered from "hero", so showing "villain" in it replaces its record
    // and the count stays at 3.
    PictureCache::ShowInImage(Text("villain"), other, true, Done());
    ASSERT_TRUE(FramesUntil([] { return s_Done == 4; }));
    // The reset goes by the pair an image shows now, so the third image, which used this pair
    // earlier, is not touched.
    PictureCache::ResetImagesUsing(pair);
    for (RawImage* image : {first, second})
    {
        EXPECT_EQ(image->get_material(), base);
        EXPECT_EQ(image->get_sourceTexture(), baseTexture);
    }
    EXPECT_EQ(System::String::ToUtf8(Main(other)->get_name()), "villain");
    // A reset puts the images back on the base material but does not forget them.
    EXPECT_EQ(PictureCache::GetImages()->GetCount(), 3);
}

TEST_F(PictureCacheTest, AHiddenShowGetsTheMaterialAndANameThatLoadsNothingStillCompletes)
{
    TexturePair* pair = AsResource("map");
    RawImage* hidden = Image("Hidden");
    RawImage* missing = Image("Missing");
    // The false asks for the image to stay hidden: its material is filled when the load completes,
    // but the object is not activated.
    PictureCache::ShowInImage(Text("map"), hidden, false, Done());
    // No resource or served asset has this name. The done callback still has to run, or a caller
    // waiting for it would never go on.
    PictureCache::ShowInImage(Text("nothing"), missing, true, Done());
    ASSERT_TRUE(FramesUntil([] { return s_Done == 2; }));
    EXPECT_FALSE(Active(hidden));
    EXPECT_EQ(Main(hidden), pair->mainTexture);
    EXPECT_FALSE(Active(missing));
    EXPECT_EQ(missing->get_sourceTexture(), nullptr);
    // Only the image that got a picture is remembered, and the failed name leaves no cache entry.
    EXPECT_EQ(PictureCache::GetImages()->GetCount(), 1);
    EXPECT_EQ(PictureCache::GetCache()->GetEntryCount(), 1);
}

TEST_F(PictureCacheTest, KeepCurrentKeepsAnImageOfThatNameVisibleWhileTheBundleLoadRuns)
{
    TexturePair* pair = Pair("portrait");
    // The pair is served as a bundle asset and not added to the resource manager, so the show has
    // to go through an asset request.
    ServedAssets()["pictures/portrait"] = pair;
    RawImage* same = Image("Same");
    RawImage* different = Image("Different");
    // This is another texture object than the pair's, 4 by 4 instead of 8 by 8, with the same
    // name. The image can therefore only be kept because the names match, not the pointers.
    same->set_sourceTexture(Texture("portrait", 4, 4));
    different->set_sourceTexture(Texture("landscape", 4, 4));
    PictureCache::ShowInImageKeepCurrent(Text("portrait"), same, true, Done());
    PictureCache::ShowInImageKeepCurrent(Text("portrait"), different, true, Done());
    // Checked before any frame runs, while the load is still open: the matching image stays
    // visible and the other one is hidden.
    EXPECT_TRUE(Active(same));
    EXPECT_FALSE(Active(different));
    ASSERT_TRUE(FramesUntil([] { return s_Done == 2; }));
    EXPECT_TRUE(Active(different));
    EXPECT_EQ(different->get_sourceTexture(), pair->mainTexture);
    ASSERT_FALSE(AssetRequests().empty());
    // The request carries the "pictures/" prefix, although the caller passes the bare name.
    EXPECT_EQ(AssetRequests().front().name, "pictures/portrait");
}

TEST_F(PictureCacheTest, PairsOverTheBudgetAreEvictedAndImagesKeepWhatTheyShow)
{
    PictureCache* cache = PictureCache::GetCache();
    // Chosen between one and two pairs of size 64: one counts 4096 and fits, two count 8192 and do
    // not. The pair of size 128 counts 16384 and exceeds the limit alone.
    cache->set_Limit(6000);
    AsResource("small", 64);
    AsResource("second", 64);
    TexturePair* large = AsResource("large", 128);
    RawImage* first = Image("First");
    RawImage* second = Image("Second");
    RawImage* big = Image("Big");
    PictureCache::ShowInImage(Text("small"), first, true, Done());
    // Waiting here fixes the order in which the two pairs are loaded and let go of, on which the
    // choice of the evicted one depends.
    ASSERT_TRUE(FramesUntil([] { return s_Done == 1; }));
    PictureCache::ShowInImage(Text("second"), second, true, Done());
    ASSERT_TRUE(FramesUntil([] { return s_Done == 2; }));
    // The total of 8192 is already over the limit of 6000, but adding a pair does not evict; that
    // is left to the cache's updates.
    EXPECT_EQ(cache->GetTotal(), 2 * 64 * 64);
    // A full period of updates by hand, so that an eviction pass falls within it.
    for (int i = 0; i < ResCacheCore::kEvictionPeriod; ++i)
        cache->Update();
    // The resource cache moves a pair let go of to the eviction end: the later one goes first.
    EXPECT_NE(cache->Find(Text("small")), nullptr);
    EXPECT_EQ(cache->Find(Text("second")), nullptr);
    // Dropping one pair brings the total to 4096, which is under 6000, so the eviction stops
    // there.
    EXPECT_EQ(cache->GetTotal(), 64 * 64);

    // Larger than the whole budget: shown, then dropped from the cache.
    PictureCache::ShowInImage(Text("large"), big, true, Done());
    ASSERT_TRUE(FramesUntil([] { return s_Done == 3; }));
    EXPECT_EQ(big->get_sourceTexture(), large->mainTexture);
    for (int i = 0; i < ResCacheCore::kEvictionPeriod; ++i)
        cache->Update();
    EXPECT_EQ(cache->Find(Text("large")), nullptr);
    // The image still shows the texture after its pair has left the cache, so eviction must not
    // destroy or reset what is on screen.
    EXPECT_EQ(big->get_sourceTexture(), large->mainTexture);
    EXPECT_EQ(System::String::ToUtf8(first->get_sourceTexture()->get_name()), "small");

    // Clear is a routine that has to be started and given frames, so the test waits until both the
    // entries and the remembered images are gone.
    CoroutineMgr::StartRoutine(PictureCache::Clear());
    ASSERT_TRUE(FramesUntil([&] { return cache->GetEntryCount() == 0 && PictureCache::GetImages()->GetCount() == 0; }));
}
} // namespace
