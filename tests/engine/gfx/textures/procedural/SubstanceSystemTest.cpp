// The procedural system end to end on a recording device: link, compute on the thread, upload on
// the main thread; merged and queued requests; texture inputs; linking shares and copies; broken
// and never-linked materials; what a computation pushes and skips; the animation step.
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/gfx/textures/procedural/ProceduralTestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

using namespace Nuvra;
using ProceduralWriter::kBlendUID;
using ProceduralWriter::kGradientUID;
using ProceduralWriter::kImageUID;
using ProceduralWriter::kNoiseUID;

namespace
{
class SubstanceSystemTest : public ProceduralTestBase
{
};

bool AllPixels(const std::vector<uint8_t>& rgba, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (rgba.empty())
        return false;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] != r || rgba[i + 1] != g || rgba[i + 2] != b || rgba[i + 3] != a)
            return false;
    return true;
}
} // namespace

TEST_F(SubstanceSystemTest, LinksComputesOnItsThreadAndUploadsOnTheMainThread)
{
    SubstanceArchive* archive = Archive();
    const std::vector<int32_t> textures = Textures({kNoiseUID, kGradientUID});
    for (int32_t id : textures)
        EXPECT_EQ(TextureOf(id)->GetOutput().uploadState, 1) << "a placeholder until the first results";
    ProceduralMaterial* material = Material(Recipe(archive, textures));
    EXPECT_EQ(material->GetPendingGenerations(), 1);
    system->WaitUntilIdle(nullptr);
    EXPECT_STREQ(system->GetThreadName(), "NuvraSubstanceThread");
    EXPECT_FALSE(pthread_equal(system->GetThreadID(), Thread::GetCurrentThreadID()));
    EXPECT_EQ(material->GetPendingGenerations(), 0);
    const ProceduralMaterialData& data = material->GetData();
    ASSERT_NE(data.GetHandle(), nullptr);
    EXPECT_EQ(data.flags & (kProceduralNewlyLinked | kProceduralBroken), 0u);
    EXPECT_EQ(data.GetHandle()->awaitingFirstResults.load(), 0);
    for (int32_t id : textures)
    {
        ProceduralTexture* texture = TextureOf(id);
        EXPECT_EQ(texture->GetOutput().uploadState, 4);
        EXPECT_EQ(texture->GetUploadedParameters().width, 8);
        EXPECT_EQ(texture->GetUploadedParameters().textureFormat, 4);
        EXPECT_EQ(LastUpload(id).size(), 8u * 8u * 4u);
    }
    // A gradient from (0.8, 0.1, 0.1) to (0.1, 0.7, 0.2) along u: red falls along each row.
    const std::vector<uint8_t> gradient = LastUpload(textures[1]);
    EXPECT_GT(gradient[0], gradient[7 * 4]);
    EXPECT_EQ(gradient[0], gradient[8 * 4 * 7]);
    EXPECT_EQ(system->GetKitOutputs(), 2u);
}

TEST_F(SubstanceSystemTest, TwoRequestsInOneFrameMergeIntoOneComputation)
{
    ProceduralMaterial* material = Material(Recipe(Archive(), Textures({kNoiseUID})));
    system->WaitUntilIdle(nullptr);
    const uint64_t before = system->GetComputations();
    material->GetData().inputs[1].flags |= kInputModified;
    material->RebuildTextures();
    material->RebuildTextures();
    EXPECT_EQ(material->GetPendingGenerations(), 1);
    EXPECT_EQ(system->GetMainQueueSize(), 1u);
    system->WaitUntilIdle(nullptr);
    EXPECT_EQ(system->GetComputations(), before + 1);
    EXPECT_EQ(material->GetPendingGenerations(), 0);
}

TEST_F(SubstanceSystemTest, RequestsWhileTheThreadIsBusyWaitForTheNextHandOver)
{
    // An image input holds the thread until an update serves it. The update that hands over may
    // already serve the first one (it serves after the hand-over, and the thread can get there
    // before it), never a second: with two such materials in the batch the thread is still held
    // afterwards, and the requests made meanwhile stay in the main queue.
    SubstanceArchive* archive = Archive();
    ProceduralWriter::MaterialRecipe recipe = Recipe(archive, Textures({kImageUID}));
    recipe.inputs.picture = true;
    ProceduralMaterial* busy[2] = {Material(recipe), nullptr};
    recipe = Recipe(archive, Textures({kImageUID}));
    recipe.inputs.picture = true;
    busy[1] = Material(recipe);
    ProceduralMaterial* other = Material(Recipe(archive, Textures({kNoiseUID})));
    system->WaitUntilIdle(nullptr);
    for (ProceduralMaterial* material : busy)
    {
        material->GetData().inputImages.at(0).sourceTexture = 987654;
        material->RebuildTextures();
    }
    system->Update(true);
    // The thread gets there when it is scheduled: on a loaded machine that may take a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!system->HasTextureInputRequest() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(system->HasTextureInputRequest());
    EXPECT_TRUE(system->IsThreadBusy());
    other->GetData().inputs[1].flags |= kInputModified;
    other->RebuildTextures();
    other->RebuildTextures();
    system->Update(true);
    // Still in the main queue (beside the fence that the first material's uploads may have
    // queued): a further request merges with it.
    other->RebuildTextures();
    EXPECT_EQ(other->GetPendingGenerations(), 1);
    system->WaitUntilIdle(nullptr);
    EXPECT_EQ(system->GetMainQueueSize(), 0u);
    EXPECT_EQ(other->GetPendingGenerations(), 0);
    for (ProceduralMaterial* material : busy)
        EXPECT_EQ(material->GetPendingGenerations(), 0);
}

TEST_F(SubstanceSystemTest, TextureInputsGoneOrUnreadableAreOpaqueRed)
{
    SubstanceArchive* archive = Archive();
    for (bool gone : {true, false})
    {
        SCOPED_TRACE(gone ? "gone" : "not in RAM");
        // A texture without CPU pixels cannot be copied; a gone one is destroyed after the load.
        Texture2D* source = CreateTexture2DObject();
        ProceduralWriter::MaterialRecipe recipe = Recipe(archive, Textures({kImageUID}));
        recipe.inputs.picture = true;
        recipe.inputs.pictureTexture = source->GetInstanceID();
        recipe.name = gone ? "Gone" : "Unreadable";
        ProceduralMaterial* material = Material(recipe);
        system->WaitUntilIdle(nullptr);
        const size_t messages = log.Messages().size();
        if (gone)
            DestroySingleObject(source);
        else
            Keep(source);
        material->GetData().inputs[2].flags |= kInputModified;
        material->RebuildTextures();
        system->WaitUntilIdle(nullptr);
        EXPECT_TRUE(AllPixels(LastUpload(material->GetTextures()[0]), 255, 0, 0, 255));
        const bool reported = Reported("ProceduralMaterial(Unreadable): Unexpected error (Texture input is not in "
                                       "RAM), try a reimport");
        EXPECT_EQ(reported, !gone);
        if (gone)
        {
            EXPECT_EQ(log.Messages().size(), messages);
        }
    }
}

TEST_F(SubstanceSystemTest, ImageInputsAreReadFromTheirTextureEveryComputation)
{
    Texture2D* picture = Keep(CreateTexture2DObject());
    ASSERT_TRUE(picture->InitTexture(8, 8, kTexFormatRGBA32, false));
    uint8_t* pixels = picture->GetPixelData()->GetBuffer();
    for (int i = 0; i < 64; ++i)
    {
        pixels[i * 4] = 10;
        pixels[i * 4 + 1] = 200;
        pixels[i * 4 + 2] = 30;
        pixels[i * 4 + 3] = 255;
    }
    ProceduralWriter::MaterialRecipe recipe = Recipe(Archive(), Textures({kImageUID, kNoiseUID}));
    recipe.inputs.picture = true;
    recipe.inputs.pictureTexture = picture->GetInstanceID();
    ProceduralMaterial* material = Material(recipe);
    system->WaitUntilIdle(nullptr);
    const int32_t image = material->GetTextures()[0], noise = material->GetTextures()[1];
    const std::vector<uint8_t> first = LastUpload(image);
    ASSERT_GE(first.size(), 4u);
    // Alpha comes from the output's own red channel (a grey alpha source by default).
    EXPECT_TRUE(AllPixels(first, 10, 200, 30, 10));
    // Nothing changed: the image input is pushed again and its output computed; the noise is not.
    const size_t imageUploads = UploadCount(image), noiseUploads = UploadCount(noise);
    material->RebuildTextures();
    system->WaitUntilIdle(nullptr);
    EXPECT_EQ(UploadCount(image), imageUploads + 1);
    EXPECT_EQ(UploadCount(noise), noiseUploads);
}

TEST_F(SubstanceSystemTest, UnchangedMaterialsComputeNothingAndIntegersTruncate)
{
    ProceduralMaterial* material = Material(Recipe(Archive(), Textures({kNoiseUID})));
    system->WaitUntilIdle(nullptr);
    const int32_t noise = material->GetTextures()[0];
    const uint64_t kitOutputs = system->GetKitOutputs();
    material->RebuildTextures();
    system->WaitUntilIdle(nullptr);
    EXPECT_EQ(system->GetKitOutputs(), kitOutputs);
    EXPECT_EQ(material->GetPendingGenerations(), 0);
    // The seed is an integer input: 2.9 and 2 push the same value, -2.9 and -2 too.
    auto noiseWithSeed = [&](float seed) {
        SubstanceInput& input = material->GetData().inputs[1];
        input.value.scalar[0] = seed;
        input.flags |= kInputModified;
        material->RebuildTextures();
        system->WaitUntilIdle(nullptr);
        return LastUpload(noise);
    };
    EXPECT_EQ(noiseWithSeed(2.9f), noiseWithSeed(2.0f));
    EXPECT_EQ(noiseWithSeed(-2.9f), noiseWithSeed(-2.0f));
    EXPECT_NE(noiseWithSeed(3.0f), noiseWithSeed(2.0f));
}

TEST_F(SubstanceSystemTest, LinkingSharesAssembliesAndCopiesPackagesPerPrototype)
{
    struct Case
    {
        const char* what;
        const char* secondPrototype;
        uint32_t inputsInAssembly;
    };
    const Case cases[] = {
        {"other prototype: one copy", "Second", 3},
        {"same prototype: two copies", "First", 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SubstanceArchive* archive = Archive();
        ProceduralWriter::MaterialRecipe first = Recipe(archive, Textures({kNoiseUID}));
        first.prototypeName = "First";
        ProceduralWriter::MaterialRecipe second = Recipe(archive, Textures({kGradientUID, kBlendUID}));
        second.prototypeName = c.secondPrototype;
        ProceduralMaterial* a = Material(first);
        ProceduralMaterial* b = Material(second);
        system->WaitUntilIdle(nullptr);
        ASSERT_NE(a->GetData().GetHandle(), nullptr);
        EXPECT_EQ(a->GetData().GetHandle(), b->GetData().GetHandle());
        ProceduralKit::InputDesc desc{};
        uint32_t inputs = 0;
        while (ProceduralKit::substanceHandleGetInputDesc(a->GetData().GetHandle()->kitHandle, inputs, &desc) == 0)
            ++inputs;
        EXPECT_EQ(inputs, c.inputsInAssembly);
        // Both compute apart: every texture received its output.
        for (ProceduralMaterial* material : {a, b})
            for (int32_t id : material->GetTextures())
                EXPECT_EQ(TextureOf(id)->GetOutput().uploadState, 4);
    }
}

TEST_F(SubstanceSystemTest, BrokenAndNeverLinkedMaterialsKeepWhatTheyShow)
{
    // No textures: broken, never linked; a rebuild only raises the pending count.
    ProceduralMaterial* empty = Material(Recipe(Archive(), {}));
    EXPECT_NE(empty->GetData().flags & kProceduralBroken, 0u);
    EXPECT_EQ(system->GetMainQueueSize(), 0u);
    empty->RebuildTextures();
    EXPECT_EQ(empty->GetPendingGenerations(), 2);
    EXPECT_EQ(system->GetMainQueueSize(), 0u);

    // Behaviour 3 without a package: no error, never linked, the baked data shows.
    ProceduralWriter::TextureRecipe baked;
    baked.baked.assign(4 * 4 * 4, 0x5A);
    baked.bakedSize = 4;
    ProceduralTexture* texture = Keep(ProceduralWriter::CreateTexture(baked, "Baked"));
    texture->OnAfterLoad(0);
    ProceduralMaterial* offline = Material(Recipe(nullptr, {texture->GetInstanceID()}, 3));
    offline->RebuildTextures();
    system->WaitUntilIdle(nullptr);
    EXPECT_EQ(offline->GetData().flags & kProceduralBroken, 0u);
    EXPECT_EQ(offline->GetData().GetHandle(), nullptr);
    EXPECT_EQ(texture->GetOutput().uploadState, 3);
    EXPECT_TRUE(AllPixels(LastUpload(texture->GetInstanceID()), 0x5A, 0x5A, 0x5A, 0x5A));

    // A damaged package fails the link with its message; the material stays broken on its
    // placeholder.
    std::vector<uint8_t> damaged = ProceduralWriter::DemoPackage();
    damaged.pop_back();
    ProceduralMaterial* bad = Material(Recipe(Archive(damaged), Textures({kNoiseUID})));
    system->WaitUntilIdle(nullptr);
    EXPECT_NE(bad->GetData().flags & kProceduralBroken, 0u);
    EXPECT_TRUE(Reported("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)"));
    EXPECT_EQ(TextureOf(bad->GetTextures()[0])->GetOutput().uploadState, 1);
}

TEST_F(SubstanceSystemTest, SetTimeAppliesOnlyPastTheUpdateRateOrBackwards)
{
    ProceduralMaterial* material = Material(Recipe(Archive(), Textures({kGradientUID})));
    system->WaitUntilIdle(nullptr);
    material->SetAnimationUpdateRate(100);
    material->SetTime(1.0f);
    system->WaitUntilIdle(nullptr);
    struct Case
    {
        float time;
        bool applies;
    };
    const Case cases[] = {{1.05f, false}, {1.2f, true}, {0.5f, true}, {0.55f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        const float before = material->GetLastTime();
        material->SetTime(c.time);
        EXPECT_EQ(material->GetLastTime(), c.applies ? c.time : before);
        EXPECT_EQ(material->FindInput("$time")->value.scalar[0], c.applies ? c.time : before);
        system->WaitUntilIdle(nullptr);
    }
    material->SetAnimationUpdateRate(0);
    material->SetTime(5.0f);
    EXPECT_EQ(material->GetLastTime(), 0.5f);
}

TEST_F(SubstanceSystemTest, AClonesTexturesAreTheSourcesUntilItsFirstRebuild)
{
    ProceduralMaterial* source = Material(Recipe(Archive(), Textures({kNoiseUID, kGradientUID})));
    system->WaitUntilIdle(nullptr);
    ProceduralMaterial* clone = Keep(source->Clone());
    EXPECT_EQ(clone->GetTextures(), source->GetTextures());
    EXPECT_NE(clone->GetData().flags & kProceduralCloneSharedTextures, 0u);
    EXPECT_TRUE(clone->GetData().hash.IsZero());
    const std::vector<uint8_t> sourceNoise = LastUpload(source->GetTextures()[0]);
    const int32_t pending = clone->GetPendingGenerations();
    clone->RebuildTextures();
    system->WaitUntilIdle(nullptr);
    for (int32_t id : clone->GetTextures())
        made.push_back(id);
    ASSERT_EQ(clone->GetTextures().size(), 2u);
    for (size_t k = 0; k < 2; ++k)
    {
        EXPECT_NE(clone->GetTextures()[k], source->GetTextures()[k]);
        ProceduralTexture* own = TextureOf(clone->GetTextures()[k]);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->GetOutput().uploadState, 4);
        EXPECT_EQ(own->GetMaterial(), clone);
        EXPECT_EQ(TextureOf(source->GetTextures()[k])->GetOutput().uploadState, 4);
    }
    EXPECT_EQ(LastUpload(clone->GetTextures()[0]), sourceNoise);
    EXPECT_EQ(clone->GetPendingGenerations(), pending); // the rebuild was answered
}

TEST_F(SubstanceSystemTest, AnUpdateUploadsAtMostFortyMaterialsLowestIDsFirst)
{
    SubstanceArchive* archive = Archive();
    std::vector<ProceduralMaterial*> materials;
    for (int k = 0; k < 50; ++k)
        materials.push_back(Material(Recipe(archive, Textures({kNoiseUID}))));
    std::sort(materials.begin(), materials.end(),
              [](ProceduralMaterial* a, ProceduralMaterial* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    system->WaitUntilIdle(nullptr);
    // All fifty finish on the thread before the next update takes their results.
    for (ProceduralMaterial* material : materials)
    {
        material->GetData().inputs[1].value.scalar[0] += 1.0f;
        material->GetData().inputs[1].flags |= kInputModified;
        material->RebuildTextures();
    }
    std::vector<size_t> uploads;
    for (ProceduralMaterial* material : materials)
        uploads.push_back(UploadCount(material->GetTextures()[0]));
    system->Update(true);
    EXPECT_EQ(system->GetMainQueueSize(), 0u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (system->IsThreadBusy() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_FALSE(system->IsThreadBusy());

    auto uploaded = [&](size_t k) { return UploadCount(materials[k]->GetTextures()[0]) > uploads[k]; };
    system->Update(true);
    EXPECT_EQ(system->GetMaterialsToUpload(), 10u);
    EXPECT_EQ(system->GetMainQueueSize(), 0u) << "no fence while outputs wait";
    for (size_t k = 0; k < materials.size(); ++k)
        EXPECT_EQ(uploaded(k), k < 40) << "material " << k;
    system->Update(true);
    EXPECT_EQ(system->GetMaterialsToUpload(), 0u);
    for (size_t k = 0; k < materials.size(); ++k)
        EXPECT_TRUE(uploaded(k)) << "material " << k;
    EXPECT_EQ(system->GetMainQueueSize(), 1u) << "the fence, once every output is uploaded";
    EXPECT_TRUE(system->IsBusy());
    system->WaitUntilIdle(nullptr);
    for (ProceduralMaterial* material : materials)
        EXPECT_EQ(material->GetPendingGenerations(), 0);
}

TEST_F(SubstanceSystemTest, MemoryBudgetsFollowTheHandlesLevels)
{
    ProceduralMaterial* material = Material(Recipe(Archive(), Textures({kNoiseUID})));
    system->WaitUntilIdle(nullptr);
    SubstanceHandle* handle = material->GetData().GetHandle();
    ASSERT_NE(handle, nullptr);
    struct Case
    {
        bool working;
        int level;
        uint64_t applied;
    };
    const Case cases[] = {
        {true, 0, 0x4000000ull},  {true, 1, 0x8000000ull},  {true, 2, 0x10000000ull}, {true, 3, 0},
        {true, 4, 0x4000000ull},  {true, -1, 0x4000000ull}, {false, 0, 0x4000000ull}, {false, 2, 0x10000000ull},
        {false, 3, 0},            {false, 7, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.working ? "working " : "idle ") << c.level);
        (c.working ? handle->workingBudgetLevel : handle->idleBudgetLevel) = c.level;
        system->SetMemoryBudget(handle, c.working, false);
        EXPECT_EQ(ProceduralKit::substanceHandleGetAppliedBudget(handle->kitHandle), c.applied);
    }
    // A kit request grows the working level by one and leaves applying to the kit.
    handle->workingBudgetLevel = 1;
    system->SetMemoryBudget(handle, false, false);
    const uint64_t applied = ProceduralKit::substanceHandleGetAppliedBudget(handle->kitHandle);
    system->SetMemoryBudget(handle, true, true);
    EXPECT_EQ(handle->workingBudgetLevel, 2);
    EXPECT_EQ(ProceduralKit::substanceHandleGetAppliedBudget(handle->kitHandle), applied);
    EXPECT_FALSE(Reported("Failed to set substance memory budget"));
    EXPECT_FALSE(Reported("Failed to update substance memory budget"));
}

namespace
{
// The kit's memory request as the kit makes it, inside a computation (on the processing thread,
// the computed material's snapshot current): the working level before and after.
std::atomic<int> g_LevelBefore{-100};
std::atomic<int> g_LevelAfter{-100};
void RequestMoreMemory()
{
    const ProceduralMaterialData* snapshot = GetSubstanceSystem()->GetCurrentSnapshot();
    SubstanceHandle* handle = snapshot != nullptr ? snapshot->GetHandle() : nullptr;
    if (handle == nullptr || g_LevelBefore.load() != -100)
        return;
    g_LevelBefore.store(handle->workingBudgetLevel);
    SubstanceSystem::OnMemoryBudgetRequest(handle->kitHandle);
    g_LevelAfter.store(handle->workingBudgetLevel);
}
} // namespace

TEST_F(SubstanceSystemTest, AKitMemoryRequestGrowsTheWorkingLevelUnlessItHasNoLimit)
{
    ProceduralMaterial* material = Material(Recipe(Archive(), Textures({kNoiseUID})));
    system->WaitUntilIdle(nullptr);
    SubstanceHandle* handle = material->GetData().GetHandle();
    ASSERT_NE(handle, nullptr);
    struct Case
    {
        int level;
        int grown;
    };
    // Level 3 is no limit: a request there changes nothing.
    const Case cases[] = {{1, 2}, {3, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        handle->workingBudgetLevel = c.level;
        g_LevelBefore.store(-100);
        g_LevelAfter.store(-100);
        system->SetHandleSwitchObserver(&RequestMoreMemory);
        material->RebuildTextures();
        system->WaitUntilIdle(nullptr);
        system->SetHandleSwitchObserver(nullptr);
        EXPECT_EQ(g_LevelBefore.load(), c.level);
        EXPECT_EQ(g_LevelAfter.load(), c.grown);
        EXPECT_EQ(handle->workingBudgetLevel, c.grown);
    }
    // Outside a computation a request finds no material and does nothing.
    handle->workingBudgetLevel = 1;
    SubstanceSystem::OnMemoryBudgetRequest(handle->kitHandle);
    EXPECT_EQ(handle->workingBudgetLevel, 1);
    EXPECT_FALSE(Reported("Failed to set substance memory budget"));
}

namespace
{
// The processing thread, while it has the previous handle out: announces it, then holds until
// the main thread is done or waits for it.
std::atomic<int> g_InSwitch{0};
std::atomic<int> g_Proceed{0};
std::atomic<int> g_LeftSwitch{0};
std::atomic<uint64_t> g_WaitsBefore{0};
void HoldWhileSwitching()
{
    g_InSwitch.store(1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (g_Proceed.load() == 0 && GetSubstanceSystem()->GetHandleReleaseWaits() == g_WaitsBefore.load() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    g_LeftSwitch.store(1);
}
} // namespace

TEST_F(SubstanceSystemTest, TheLastReferenceToTheCurrentHandleMayGoWhileTheThreadSwitchesHandles)
{
    // A computation of `next` takes the current handle (the previous material's) out to set its
    // idle budget; the main thread destroys the previous material just then, dropping the last
    // reference to that handle. The handle must outlive the thread's use of it.
    ProceduralMaterial* previous = Material(Recipe(Archive(), Textures({kNoiseUID})));
    system->WaitUntilIdle(nullptr);
    ProceduralMaterial* next = Material(Recipe(Archive(), Textures({kGradientUID}))); // linked apart
    system->WaitUntilIdle(nullptr);
    ASSERT_NE(previous->GetData().GetHandle()->kitHandle, next->GetData().GetHandle()->kitHandle);
    previous->GetData().inputs[1].flags |= kInputModified;
    previous->RebuildTextures();
    system->WaitUntilIdle(nullptr); // the previous material's handle is now current

    g_InSwitch.store(0);
    g_LeftSwitch.store(0);
    g_Proceed.store(0);
    g_WaitsBefore.store(system->GetHandleReleaseWaits());
    system->SetHandleSwitchObserver(&HoldWhileSwitching);
    next->GetData().inputs[0].value.scalar[0] += 0.25f;
    next->GetData().inputs[0].flags |= kInputModified;
    next->RebuildTextures();
    system->Update(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (g_InSwitch.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(g_InSwitch.load(), 1);
    DestroySingleObject(previous);
    // The handle went only once the thread had put the next one in.
    EXPECT_EQ(g_LeftSwitch.load(), 1);
    g_Proceed.store(1);
    system->WaitUntilIdle(nullptr);
    system->SetHandleSwitchObserver(nullptr);
    EXPECT_EQ(system->GetHandleReleaseWaits(), g_WaitsBefore.load() + 1);
    EXPECT_EQ(next->GetPendingGenerations(), 0);
    EXPECT_EQ(TextureOf(next->GetTextures()[0])->GetOutput().uploadState, 4);
}
