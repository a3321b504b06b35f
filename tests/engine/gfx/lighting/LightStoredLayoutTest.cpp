// The light's stored layout: the streamed bytes round-trip, and older stored versions read by the
// safe read from a built file get their upgrades (cookie size from the spot angle, doubled
// intensity converted in a linear project) and the former field name of the bounce intensity.
#include "engine/gfx/lighting/Light.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// A light as an older version stored it: the current fields up to the bounce intensity (stored
// as "m_IndirectIntensity"), without the cookie size below version 3.
class StoredOldLight : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 314;
    StoredOldLight(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void AddToManager() override {}
    void RemoveFromManager() override {}
    // The base fields go first, then the version comes from the instance rather than a constant,
    // so one class can write itself as version 5 or version 2 depending on what a test puts in it.
    void TransferFields(Transfer& transfer) override
    {
        Behaviour::TransferFields(transfer);
        transfer.SetVersion(version);
        TransferField(transfer, "m_Type", type);
        TransferField(transfer, "m_Intensity", intensity);
        TransferField(transfer, "m_SpotAngle", spotAngle);
        // Version 2 leaves the cookie size out of the stored bytes, so the 7 held in the field
        // never reaches the file and the reading light has to come up with its own value.
        if (version > 2)
            TransferField(transfer, "m_CookieSize", cookieSize);
        TransferField(transfer, "m_IndirectIntensity", bounce);
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "StoredOldLight",
                              int32_t(sizeof(StoredOldLight)), &ProduceObjectOfClass<StoredOldLight>, false);
    }

    int32_t version = 5;
    int32_t type = kLightSpot;
    float intensity = 1;
    float spotAngle = 40;
    float cookieSize = 7;
    float bounce = 0.25f;
};

// Makes a light without a game object. The caller owns it and ends it with DestroySingleObject.
// The cast goes down in two steps, from the produced object to Behaviour and then to Light.
Light& ProduceLight()
{
    return *static_cast<Light*>(
        static_cast<Nuvra::Behaviour*>(Nuvra::Object::Produce(Light::kClassID, 0, kMemDefault, kCreateObjectDefault)));
}

// The environment has to exist before the extra class joins it. The lookup by class ID keeps the
// registration to one per process, since several tests may share the registry, and the registry is
// initialised again after the callback is added so that the new class can be produced.
void EnsureOldLightClass()
{
    EnsureLightTestEnvironment();
    if (FindClassByID(StoredOldLight::kClassID) == nullptr)
    {
        RegisterClassCallback(StoredOldLight::kClassID, &StoredOldLight::RegisterClassRecord, nullptr, nullptr,
                              nullptr);
        InitializeClassRegistry();
    }
    RegisterDefaultConversions();
}

// Reads object 1 of a built file into a new light with the safe read.
Light& ReadStoredLight(StoredOldLight& stored)
{
    SerializedFileBuilder builder;
    // The old light is written under Light's class ID, not its own, so the file presents its
    // fields as those of a stored light and the reader matches them against the current Light.
    builder.AddObject(1, stored, Light::kClassID);
    std::vector<uint8_t> bytes = builder.Build();
    // The reader is given a pointer into the local byte vector. The file is therefore released
    // below, before the function returns and the vector goes away.
    SerializedFile* file = new SerializedFile();
    EXPECT_EQ(file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "lightData",
                                   ResourceImageGroup(), 0, 0, -1),
              0);
    Light& light = ProduceLight();
    file->ReadObject(1, 1, false, light);
    file->Release();
    return light;
}
} // namespace

TEST(LightStoredLayoutTest, StreamedBytesRoundTrip)
{
    EnsureLightTestEnvironment();
    Light& stored = ProduceLight();
    stored.SetType(kLightSpot);
    stored.SetColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    stored.SetIntensity(3);
    stored.SetShadowType(2);
    stored.SetRenderMode(kLightRenderModeImportant);
    stored.SetCullingMask(0x55);
    stored.SetLightmapping(kLightmappingMixed);
    stored.SetActuallyLightmapped(true);
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(stored, bytes, 0));
    // Behaviour 16 bytes, then 100 bytes of light fields; the culling mask 12 bytes from the end.
    ASSERT_EQ(bytes.size(), 116u);
    uint32_t mask = 0;
    // The mask is copied out because the buffer holds plain bytes. Offset 104 is the total of 116
    // less the 12 bytes from the end.
    std::memcpy(&mask, bytes.data() + 104, 4);
    EXPECT_EQ(mask, 0x55u);

    Light& loaded = ProduceLight();
    MemoryCacheReader source(bytes.data(), bytes.size());
    StreamReadTransfer transfer(0, kMemDefault);
    transfer.GetCursor().Begin(source, 0, bytes.size());
    loaded.TransferFields(transfer);
    // Ending exactly at the buffer's size shows that reading consumes as many bytes as writing
    // produced. A field missing on one side would shift this position.
    EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
    EXPECT_EQ(loaded.GetType(), kLightSpot);
    EXPECT_EQ(loaded.GetColor(), stored.GetColor());
    EXPECT_EQ(loaded.GetIntensity(), 3.0f) << "the current version is not upgraded";
    EXPECT_EQ(loaded.GetShadowType(), 2);
    EXPECT_EQ(loaded.GetRenderMode(), kLightRenderModeImportant);
    EXPECT_EQ(loaded.GetCullingMask(), 0x55u);
    EXPECT_EQ(loaded.GetLightmapping(), kLightmappingMixed);
    EXPECT_TRUE(loaded.IsActuallyLightmapped());
    DestroySingleObject(&loaded);
    DestroySingleObject(&stored);
}

TEST(LightStoredLayoutTest, OlderVersionsAreUpgraded)
{
    EnsureOldLightClass();
    struct Case
    {
        int32_t version;
        int colorSpace;
        float wantIntensity;
        float wantCookieSize;
    };
    // The stored intensity is 1. In gamma space it doubles to 2; in linear space the expected
    // 1.3704 equals 2 to the power 1/2.2. Version 5 keeps its stored cookie size of 7, while
    // version 2 has none and gets twice the spot angle, 2 * 40 = 80.
    for (const Case& c : {Case{5, kGammaColorSpace, 2.0f, 7.0f}, Case{5, kLinearColorSpace, 1.3704f, 7.0f},
                          Case{2, kGammaColorSpace, 2.0f, 80.0f}})
    {
        // The scope has to be in place before the read, because the intensity upgrade depends on
        // the project's colour space at that moment.
        ScopedLightTestColorSpace space(c.colorSpace);
        StoredOldLight* old = static_cast<StoredOldLight*>(
            Nuvra::Object::Produce(StoredOldLight::kClassID, 0, kMemDefault, kCreateObjectDefault));
        old->version = c.version;
        Light& light = ReadStoredLight(*old);
        // The old object is needed only until the file has been built from it, so it can go before
        // the new light is checked.
        DestroySingleObject(old);
        EXPECT_NEAR(light.GetIntensity(), c.wantIntensity, 1e-4f) << c.version << " " << c.colorSpace;
        EXPECT_EQ(light.GetCookieSize(), c.wantCookieSize) << c.version;
        EXPECT_EQ(light.GetBounceIntensity(), 0.25f) << "read from the former field name";
        EXPECT_EQ(light.GetSpotAngle(), 40.0f);
        DestroySingleObject(&light);
    }
}
