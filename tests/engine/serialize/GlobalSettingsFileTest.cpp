// The player and quality settings as the player data stores them: written into a serialized file
// by the fixture builder and read back through the file reader, then made consistent.
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Objects/QualitySettings.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Nuvra::Object;
using Nuvra::PlayerSettings;
using Nuvra::QualitySettings;

namespace
{
// An older player-settings layout: the bundle identifier under its old name.
class OldPlayerSettings : public Nuvra::GlobalGameManager
{
public:
    // Differs from PlayerSettings::kClassID, so both classes can be registered side by side; the
    // test stores the object under the PlayerSettings ID when it adds it to the builder.
    static constexpr int32_t kClassID = 318;
    OldPlayerSettings(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        GlobalGameManager::TransferFields(transfer);
        // Marks the written fields as layout version 6, so that the reader sees data older than
        // the current layout.
        transfer.SetVersion(6);
        TransferField(transfer, "targetResolution", targetResolution);
        TransferField(transfer, "iPhoneBundleIdentifier", bundle);
        TransferField(transfer, "m_RenderingPath", renderingPath);
    }
    // These three values are what the older-layout test writes: 1 is expected back as 6, the
    // bundle under bundleIdentifier, and -4 as 0.
    int32_t targetResolution = 1;
    EngineString bundle = "com.example.old";
    int32_t renderingPath = -4;
};

// Passed as a callback to RegisterClassCallback and run when the class registry is initialised.
void RegisterOldPlayerSettings()
{
    RegisterClass(OldPlayerSettings::kClassID, Nuvra::GlobalGameManager::kClassID, "OldPlayerSettings",
                  sizeof(OldPlayerSettings), &ProduceObjectOfClass<OldPlayerSettings>, false);
}

// Makes an object with its default values in place, so a test changes only the fields it is about.
// The caller destroys it with DestroySingleObject.
template <class T>
T* Produce()
{
    Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    object->Reset();
    return static_cast<T*>(object);
}

// Reads path ID `pathID` of the file into a fresh object of class T and makes it consistent.
template <class T>
T* ReadBack(const std::vector<uint8_t>& bytes, int64_t pathID)
{
    SerializedFile* file = new SerializedFile();
    // The reader is given a pointer into this local copy, which stays alive until the function
    // returns, after the file has been released.
    std::vector<uint8_t> copy = bytes;
    const int opened = file->OpenForReading(new MemoryCacheReader(copy.data(), copy.size()), "mainData",
                                            ResourceImageGroup(), 0, 0, -1);
    // A file that does not open is recorded as a failure, but the object is still returned unread,
    // so the caller has something to examine and destroy.
    EXPECT_EQ(opened, 0);
    T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (opened == 0)
        file->ReadObject(pathID, 1, false, *object);
    file->Release();
    // The file is read directly here, without the persistent manager, so the consistency step has
    // to be called by hand before a test looks at clamped values.
    object->CheckConsistency();
    return object;
}

class GlobalSettingsFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterObjectTestClasses();
        // The class registry outlives a single test, so only the first test to get here registers
        // the old class.
        if (FindClassByID(OldPlayerSettings::kClassID) == nullptr)
        {
            RegisterClassCallback(OldPlayerSettings::kClassID, &RegisterOldPlayerSettings, nullptr, nullptr, nullptr);
            InitializeClassRegistry();
        }
        RegisterDefaultConversions();
        // Has to come before any read: the older-layout test relies on it to find
        // iPhoneBundleIdentifier as bundleIdentifier.
        PlayerSettings::RegisterOldFieldNames();
    }
};

TEST_F(GlobalSettingsFileTest, PlayerSettingsReadBackWithDefaultsConversionAndClamps)
{
    // Both byte orders must give the same values, so the whole round trip runs once for each.
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        PlayerSettings* stored = Produce<PlayerSettings>();
        stored->companyName = "Nuvra Works";
        // This and the rendering path are stored with values that must not survive the load: 2
        // comes back as 0, and 9 as 3.
        stored->targetResolution = 2;
        stored->m_RenderingPath = 9;
        stored->allowedAutorotateToPortraitUpsideDown = false;
        stored->SetAspectRatio(PlayerSettings::kAspect5by4, false);
        SerializedFileBuilder builder;
        builder.SetBigEndian(bigEndian);
        builder.AddObject(1, *stored);
        const std::vector<uint8_t> bytes = builder.Build();
        DestroySingleObject(stored);

        PlayerSettings* loaded = ReadBack<PlayerSettings>(bytes, 1);
        EXPECT_EQ(loaded->companyName, "Nuvra Works");
        EXPECT_EQ(loaded->targetResolution, 0);
        EXPECT_EQ(loaded->m_RenderingPath, 3);
        // Orientation 1 is the one switched off above; orientation 0 was left alone and must still
        // be allowed.
        EXPECT_FALSE(loaded->IsAutorotationAllowed(1));
        EXPECT_TRUE(loaded->IsAutorotationAllowed(0));
        EXPECT_FALSE(loaded->GetAspectRatio(PlayerSettings::kAspect5by4));
        // From here on the fields were never set by the test, so they show that the defaults from
        // Reset go through the file unchanged.
        EXPECT_EQ(loaded->bundleIdentifier, "com.Company.ProductName");
        EXPECT_EQ(loaded->defaultScreenWidth, 1024);
        EXPECT_EQ(loaded->accelerometerFrequency, 60);
        DestroySingleObject(loaded);
    }
}

TEST_F(GlobalSettingsFileTest, OlderPlayerSettingsAreReadUnderTheirOldNames)
{
    OldPlayerSettings* old = Produce<OldPlayerSettings>();
    SerializedFileBuilder builder;
    // The third argument replaces the object's own class ID 318 in the file, so the reader takes
    // the old layout for a PlayerSettings object.
    builder.AddObject(1, *old, PlayerSettings::kClassID);
    const std::vector<uint8_t> bytes = builder.Build();
    DestroySingleObject(old);

    PlayerSettings* loaded = ReadBack<PlayerSettings>(bytes, 1);
    EXPECT_EQ(loaded->bundleIdentifier, "com.example.old");
    EXPECT_EQ(loaded->targetResolution, 6);
    EXPECT_EQ(loaded->m_RenderingPath, 0);
    DestroySingleObject(loaded);
}

TEST_F(GlobalSettingsFileTest, QualitySettingsReadBackClamped)
{
    QualitySettings* stored = Produce<QualitySettings>();
    // Three values to be repaired on loading: 3 samples become 2, 3 cascades become 2, and a bias
    // of -1 becomes 0. The name is valid and must stay.
    stored->GetLevel(4).antiAliasing = 3;
    stored->GetLevel(4).shadowCascades = 3;
    stored->GetLevel(4).lodBias = -1.0f;
    stored->GetLevel(4).name = "Tuned";
    stored->SetStrippedMaximumLODLevel(2);
    SerializedFileBuilder builder;
    builder.AddObject(2, *stored);
    const std::vector<uint8_t> bytes = builder.Build();
    DestroySingleObject(stored);

    QualitySettings* loaded = ReadBack<QualitySettings>(bytes, 2);
    ASSERT_EQ(loaded->GetLevelCount(), 6);
    // The last of the six levels is the current one by default.
    EXPECT_EQ(loaded->GetCurrentIndex(), 5);
    EXPECT_EQ(loaded->GetLevel(4).name, "Tuned");
    EXPECT_EQ(loaded->GetLevel(4).antiAliasing, 2);
    EXPECT_EQ(loaded->GetLevel(4).shadowCascades, 2);
    EXPECT_EQ(loaded->GetLevel(4).lodBias, 0.0f);
    // A level the test did not touch keeps its default next to the repaired one.
    EXPECT_EQ(loaded->GetLevel(3).particleRaycastBudget, 256);
    EXPECT_EQ(loaded->GetStrippedMaximumLODLevel(), 2);
    DestroySingleObject(loaded);

    // An empty stored list gives the one "Good" level.
    QualitySettings* empty = Produce<QualitySettings>();
    // Leaves the default current index of 5 without a level to point at; after loading it must be
    // 0, the only index a single level has.
    empty->SetLevels({});
    SerializedFileBuilder emptyBuilder;
    emptyBuilder.AddObject(2, *empty);
    const std::vector<uint8_t> emptyBytes = emptyBuilder.Build();
    DestroySingleObject(empty);
    QualitySettings* good = ReadBack<QualitySettings>(emptyBytes, 2);
    ASSERT_EQ(good->GetLevelCount(), 1);
    EXPECT_EQ(good->GetLevel(0).name, "Good");
    EXPECT_EQ(good->GetCurrentIndex(), 0);
    DestroySingleObject(good);
}
} // namespace
