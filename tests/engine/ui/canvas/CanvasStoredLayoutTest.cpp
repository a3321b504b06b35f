// Canvases and canvas groups stored in a serialized file by the fixture writer and read back
// into new objects: every stored field comes back, and a stored group alpha that is not a number
// becomes 1 at the consistency check (one out of range is clamped).
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tests/engine/ui/canvas/CanvasTestSupport.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Reads object 1 of the file into `into`.
void ReadStored(const std::vector<uint8_t>& bytes, Nuvra::Object& into)
{
    // The file object is created here and given up through Release, not deleted, once the one
    // object has been read out of it.
    SerializedFile* file = new SerializedFile();
    // ASSERT_EQ leaves the function with a bare return, so this helper has to be void and hands
    // its result back through `into`.
    ASSERT_EQ(file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "canvasData",
                                   ResourceImageGroup(), 0, 0, -1),
              0);
    // The object ID 1 has to match the ID given to AddObject by the tests; each of their files
    // holds a single object under it.
    file->ReadObject(1, 1, false, into);
    file->Release();
}

template <class T>
T& ProduceLoose(CanvasTestScene& scene)
{
    // The object belongs to no game object, so nothing else in the scene would destroy it; Keep
    // lists its ID for the scene's destructor.
    auto* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
    scene.Keep(object->GetInstanceID());
    return *object;
}

// Replaces the only occurrence of `from`'s bytes in the file by `to`'s.
void PatchFloat(std::vector<uint8_t>& bytes, float from, float to)
{
    int found = 0;
    // Each byte offset is tried, so no alignment of the field is assumed. Writing the bound as `i
    // + 4 <= size` keeps the unsigned arithmetic from wrapping for a file shorter than 4 bytes.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], &from, 4) == 0)
        {
            std::memcpy(&bytes[i], &to, 4);
            ++found;
        }
    // Exactly one match proves that the patched bytes are the intended field: none means the value
    // was not stored as these bytes, and two would have changed something else as well.
    ASSERT_EQ(found, 1);
}
} // namespace

TEST(CanvasStoredLayoutTest, CanvasAndGroupFieldsRoundTrip)
{
    CanvasTestScene scene;
    Nuvra::GameObject& root = scene.Make("root");
    UI::Canvas& rootCanvas = scene.Add<UI::Canvas>(root);
    rootCanvas.SetRenderMode(2);
    // A nested canvas: only those override sorting.
    UI::Canvas& canvas = scene.Add<UI::Canvas>(scene.Make("nested", &root));
    canvas.SetPlaneDistance(42.5f);
    canvas.SetPixelPerfect(true);
    canvas.SetOverrideSorting(true);
    // The order is kept in 16 signed bits: 40000 - 65536 = -25536, the value expected after
    // reading.
    canvas.SetSortingOrder(40000);
    ASSERT_FALSE(canvas.IsRootCanvas());
    UI::CanvasGroup& group = scene.Add<UI::CanvasGroup>(root);
    group.SetAlpha(0.375f);
    group.SetInteractable(false);
    group.SetIgnoreParentGroups(true);

    SerializedFileBuilder rootFile;
    rootFile.AddObject(1, rootCanvas);
    UI::Canvas& readRoot = ProduceLoose<UI::Canvas>(scene);
    ReadStored(rootFile.Build(), readRoot);
    EXPECT_EQ(readRoot.GetRenderMode(), 2);

    SerializedFileBuilder canvasFile;
    canvasFile.AddObject(1, canvas);
    UI::Canvas& readCanvas = ProduceLoose<UI::Canvas>(scene);
    ReadStored(canvasFile.Build(), readCanvas);
    EXPECT_FLOAT_EQ(readCanvas.GetPlaneDistance(), 42.5f);
    EXPECT_TRUE(readCanvas.GetPixelPerfect());
    EXPECT_TRUE(readCanvas.GetOverrideSorting());
    EXPECT_EQ(readCanvas.GetSortingOrder(), -25536);

    SerializedFileBuilder groupFile;
    groupFile.AddObject(1, group);
    UI::CanvasGroup& readGroup = ProduceLoose<UI::CanvasGroup>(scene);
    ReadStored(groupFile.Build(), readGroup);
    EXPECT_FLOAT_EQ(readGroup.GetAlpha(), 0.375f);
    EXPECT_FALSE(readGroup.GetInteractable());
    // This flag was not set above, so its initial value of true has to come through the file
    // unchanged.
    EXPECT_TRUE(readGroup.GetBlocksRaycasts());
    EXPECT_TRUE(readGroup.GetIgnoreParentGroups());
}

TEST(CanvasStoredLayoutTest, StoredGroupAlphaIsMendedAtTheConsistencyCheck)
{
    CanvasTestScene scene;
    Nuvra::GameObject& root = scene.Make("root");
    UI::CanvasGroup& group = scene.Add<UI::CanvasGroup>(root);
    group.SetAlpha(0.375f);
    SerializedFileBuilder file;
    file.AddObject(1, group);
    const std::vector<uint8_t> stored = file.Build();

    const struct
    {
        float storedAlpha;
        float expected;
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 1.0f}, {7.0f, 1.0f}, {-2.0f, 0.0f}};
    for (const auto& c : cases)
    {
        // Each case patches a fresh copy, because PatchFloat needs the original 0.375 to be
        // present once.
        std::vector<uint8_t> bytes = stored;
        // The bad values go in as bytes because SetAlpha clamps its argument and ignores NaN, so
        // it could not bring them into the file.
        PatchFloat(bytes, 0.375f, c.storedAlpha);
        UI::CanvasGroup& read = ProduceLoose<UI::CanvasGroup>(scene);
        ReadStored(bytes, read);
        // ReadStored only reads, so the mend is asked for here: NaN gives 1, 7 is clamped to 1 and
        // -2 to 0.
        read.CheckConsistency();
        EXPECT_FLOAT_EQ(read.GetAlpha(), c.expected) << c.storedAlpha;
    }
}
