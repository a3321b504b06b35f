// The runtime manager over the kit's stand-in: enabling, the first GI scene, CPU usage, loading
// and unloading, atlases shared at offsets, lights and the environment reaching the kit, a room
// lit by a point light, and probes that follow it.
#include "engine/gfx/lighting/gi/AtlasedSystem.h"
#include "engine/gfx/lighting/gi/GIInputHashes.h"
#include "engine/gfx/lighting/gi/HLRTManager.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/DataFileFailures.h"
#include "tests/engine/gfx/lighting/gi/GITestSupport.h"

namespace
{
// Names the room to the kit: output pointers and pitch are looked up by this GUID, while files and
// the scene mapping go by the separate data key roomKey. The bytes not listed are zero.
const uint8_t kRoomGuid[16] = {0x11, 0x22};
const uint8_t kPlaneGuid[16] = {0x33, 0x44};
const uint8_t kProbeGuid[16] = {0x55, 0x66};

// Decoded RGBM of atlas texel (x, y).
ColorRGBAf AtlasTexel(Nuvra::Texture2D& t, int x, int y)
{
    // Four bytes a texel, row after row with no padding. In the 32 wide atlas texel (6, 4) starts
    // at byte (4 * 32 + 6) * 4 = 536.
    const uint8_t* p = t.GetPixelData()->GetBuffer() + (size_t(y) * size_t(t.GetWidth()) + size_t(x)) * 4;
    // Alpha scales the colour over a range of 0 to 5: alpha 51 gives a multiplier of 1, so a red
    // byte of 255 decodes to 1.0, and with alpha 255 to 5.0.
    const float m = p[3] / 255.0f * 5.0f;
    return ColorRGBAf(p[0] / 255.0f * m, p[1] / 255.0f * m, p[2] / 255.0f * m, 1);
}
} // namespace

// A scene of two systems, a room and a grey plane, packed into one atlas, plus two probes. SetUp
// only writes the data and the mapping; a test loads them itself with UpdateSceneGI and then
// Update, so it can damage files or change settings first.
class GIRoomTest : public GITest
{
protected:
    void SetUp() override
    {
        // The base goes first because the steps below fill the settings and folder that it
        // supplies.
        GITest::SetUp();
        room = GIDataWriter::MakeRoomSystem(kRoomGuid, 8, 4.0f);
        const uint8_t grey[3] = {128, 128, 128};
        plane = GIDataWriter::MakePlaneSystem(kPlaneGuid, 8, 4.0f, grey);
        // The order matters: the room becomes m_Systems[0] and the plane m_Systems[1], and tests
        // index the mapping that way. The room sits at offset (0, 0), so its own texel coordinates
        // are also atlas coordinates.
        AddSystem(roomKey, room, 0, 32, 0, 0);
        AddSystem(planeKey, plane, 0, 32, 16, 8);
        // Two probes as x, y, z triples: (3, 1, 2) and (0.5, 1, 0.5). Probe output holds 12 floats
        // for each, so index 0 starts the first probe and index 12 the second.
        probeData = GIDataWriter::MakeRoomProbeSet(kProbeGuid, room, {3, 1, 2, 0.5f, 1, 0.5f});
        AddProbes(probeKey, probeData.positions, &probeData);
        settings->m_RuntimeCPUUsage = 100;
    }

    // The light's mode decides whether the GI light mask collects it; mode 4 is collected under
    // the fixture's settings.
    Light& AddPointLight(const Vector3f& at)
    {
        Light& light = scene.MakeLight(kLightPoint, at, Vector3f(0, 0, 0), 8.0f);
        light.SetIntensity(2.0f);
        light.SetLightmapping(4);
        return light;
    }

    // Output 0 of the room. The texture is the whole atlas, shared with the plane, so it is read
    // with atlas coordinates.
    Nuvra::Texture2D* Irradiance() { return manager->GetSystemOutputTexture(roomKey, 0); }

    // Data keys: they choose the file names and identify systems in the manager's store, apart
    // from the kit's GUIDs above.
    const Hash128 roomKey = MakeKey(0x1a, 0x2b), planeKey = MakeKey(0x3c), probeKey = MakeKey(0x4d);
    GIDataWriter::SystemData room, plane;
    GIDataWriter::ProbeSetData probeData;
};

TEST_F(GIRoomTest, NothingBeforeTheFirstSceneAndNothingWithRealtimeOff)
{
    // An Update with no scene loaded must not create the update manager; the first UpdateSceneGI
    // does that, even before another Update.
    manager->Update();
    EXPECT_EQ(manager->GetUpdateManager(), nullptr);
    EXPECT_EQ(manager->GetUpdateCount(), 0u);
    manager->UpdateSceneGI(folder.Path());
    ASSERT_NE(manager->GetUpdateManager(), nullptr);
    settings->m_GISettings.m_EnableRealtimeLightmaps = false;
    manager->Update();
    EXPECT_EQ(manager->GetUpdateCount(), 0u);
    EXPECT_EQ(manager->GetUpdateManager()->GetSolveCount(), 0u) << "no kit update at all";
    settings->m_GISettings.m_EnableRealtimeLightmaps = true;
    // The count of 1 also proves that neither of the two earlier calls was counted. Both systems
    // and the probe set are in the kit after this single update.
    manager->Update();
    EXPECT_EQ(manager->GetUpdateCount(), 1u);
    EXPECT_EQ(manager->GetUpdateManager()->GetSystemCount(), 2);
    EXPECT_EQ(manager->GetUpdateManager()->GetProbeSetCount(), 1);
}

TEST_F(GIRoomTest, LoadTwiceChangesNothingUnloadRemovesAll)
{
    manager->UpdateSceneGI(folder.Path());
    manager->Update();
    // Kept to show that loading the same folder again leaves the same update manager in place
    // instead of building a new one.
    HLRTManager* kit = manager->GetUpdateManager();
    EXPECT_EQ(manager->GetActiveSystems().Size(), 2u);
    EXPECT_EQ(manager->GetProbeOutput().size(), 24u);
    const size_t records = manager->GetDataStore().GetSystemRecordCount();
    manager->UpdateSceneGI(folder.Path());
    manager->Update();
    EXPECT_EQ(manager->GetUpdateManager(), kit);
    EXPECT_EQ(manager->GetDataStore().GetSystemRecordCount(), records);
    EXPECT_EQ(kit->GetSystemCount(), 2);

    // The only scene goes: mapping and probes empty.
    settings->m_EnlightenSceneMapping = EnlightenSceneMapping();
    settings->m_LightProbes = 0;
    manager->UpdateSceneGI(std::string());
    manager->Update();
    EXPECT_EQ(manager->GetActiveSystems().Size(), 0u);
    EXPECT_EQ(manager->GetActiveProbeSets().Size(), 0u);
    // The old pointer is still good here: losing the last scene empties the update manager but
    // does not destroy it.
    EXPECT_EQ(kit->GetSystemCount(), 0);
    EXPECT_EQ(kit->GetProbeSetCount(), 0);
    EXPECT_EQ(manager->GetDataStore().GetSystemRecordCount(), 0u);
    EXPECT_EQ(manager->GetDataStore().GetProbeSetRecordCount(), 0u);
    EXPECT_TRUE(manager->GetProbeOutput().empty());
    EXPECT_TRUE(manager->GetAtlases().empty()) << "the empty atlas went in the next update";
}

TEST_F(GIRoomTest, NewCpuUsageRecreatesTheUpdateManagerAndReaddsEverything)
{
    manager->UpdateSceneGI(folder.Path());
    AddPointLight(Vector3f(3, 0.5f, 2));
    manager->Update();
    // Read only before the next Update, which may free this object. Comparing the two addresses
    // afterwards would prove nothing, as a new object can land on the old address.
    const HLRTManager* before = manager->GetUpdateManager();
    EXPECT_EQ(before->GetLightCount(), 1);
    settings->m_RuntimeCPUUsage = 0;
    manager->Update();
    EXPECT_EQ(manager->GetWorkerThreadCount(), 1);
    // Fetched again rather than reusing the earlier pointer. Systems, probes and the light must
    // all be back in the kit after the same Update, with no scene reload, and the atlas must not
    // be doubled.
    HLRTManager* after = manager->GetUpdateManager();
    EXPECT_EQ(after->GetSystemCount(), 2);
    EXPECT_EQ(after->GetProbeSetCount(), 1);
    EXPECT_EQ(after->GetLightCount(), 1);
    EXPECT_EQ(manager->GetAtlases().size(), 1u);
}

TEST_F(GIRoomTest, TwoSystemsShareTheAtlasAtTheirOffsets)
{
    manager->UpdateSceneGI(folder.Path());
    manager->Update();
    ASSERT_EQ(manager->GetAtlases().size(), 1u);
    const GIAtlasTextures& atlas = *manager->GetAtlases().begin()->second;
    EXPECT_EQ(atlas.useCount.load(), 4) << "two outputs of two systems";
    Nuvra::Texture2D* texture = Irradiance();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, manager->GetSystemOutputTexture(planeKey, 0));
    EXPECT_EQ(texture->GetWidth(), 32);
    EXPECT_STREQ(texture->GetName(), "Nuvra GI SystemTex RGBM");
    ASSERT_NE(manager->GetSystemOutputTexture(roomKey, 2), nullptr);
    GIAtlasTextures* record = nullptr;
    // Each successful call also takes a use of the atlas record, which the caller has to give
    // back.
    uint8_t* roomBase = static_cast<uint8_t*>(manager->GetSystemOutputPointer(Geo::GuidFromBytes(kRoomGuid), record, 0));
    uint8_t* planeBase = static_cast<uint8_t*>(manager->GetSystemOutputPointer(Geo::GuidFromBytes(kPlaneGuid), record, 3));
    // The plane's offset is (16, 8): 8 full rows of 32 texels plus 16, times 4 bytes, is 1088
    // bytes past the room's base.
    EXPECT_EQ(planeBase - roomBase, ptrdiff_t((8 * 32 + 16) * 4)) << "output 3 writes texture [0]";
    // Gives back the uses taken by the two pointer calls. Both returned the same record, so one
    // subtraction of 2 through the last pointer covers them.
    record->useCount.fetch_sub(2);
    // The pitch is that of the atlas, 32 * 4 = 128 bytes, not the plane's own 8 * 4 = 32. A GUID
    // that is not loaded gives 0.
    EXPECT_EQ(manager->GetSystemOutputPitch(Geo::GuidFromBytes(kPlaneGuid)), 128);
    EXPECT_EQ(manager->GetSystemOutputPitch(Geo::GeoGuid{9, 9}), 0);
    // The realtime lightmap list names the atlas textures.
    manager->UpdateLightmapOutputList();
    ASSERT_EQ(settings->GetDynamicLightmapTextureIDs().size(), 3u);
    EXPECT_EQ(settings->GetDynamicLightmapTextureIDs()[0], texture->GetTextureID());
}

TEST_F(GIRoomTest, PointLightLightsTheRoomAndProbesFollowIt)
{
    // Half a unit below the first probe and about 2.96 units from the second, which gives the
    // brightness order checked below.
    Light& light = AddPointLight(Vector3f(3, 0.5f, 2));
    manager->UpdateSceneGI(folder.Path());
    manager->Update();
    Nuvra::Texture2D* texture = Irradiance();
    ASSERT_NE(texture, nullptr);
    const ColorRGBAf nearLight = AtlasTexel(*texture, 6, 4), farLight = AtlasTexel(*texture, 1, 7);
    EXPECT_GT(nearLight.g, 2.0f * farLight.g);
    EXPECT_GT(nearLight.g, 0.2f);
    // A copy, because GetProbeOutput hands out a reference to the live buffer; through a reference
    // the later comparison would be of the new values with themselves.
    const std::vector<float> before = manager->GetProbeOutput();
    ASSERT_EQ(before.size(), 24u);
    EXPECT_GT(before[0], before[12]) << "the probe near the light is brighter";
    ASSERT_NE(probes, nullptr);
    SphericalHarmonicsL2 sh;
    probes->GetProbeCoefficients(0, sh, 1.0f);

    // The light moves to the far corner: its old hash goes, its new one comes.
    light.GetGameObject().GetTransform().SetPosition(Vector3f(0.8f, 1.3f, 0.7f));
    light.RefreshTransform();
    manager->Update();
    const std::vector<float>& after = manager->GetProbeOutput();
    // The light is now about 2.57 units from the first probe and 0.47 from the second, so the
    // first must darken and the second brighten.
    EXPECT_LT(after[0], before[0]);
    EXPECT_GT(after[12], before[12]);
    // Had the entry for the old position stayed behind, there would be two lights here.
    EXPECT_EQ(manager->GetLights().Size(), 1u);
    EXPECT_LT(AtlasTexel(*texture, 6, 4).g, nearLight.g);
}

TEST_F(GIRoomTest, LightSetFollowsMaskColourAndRemoval)
{
    manager->UpdateSceneGI(folder.Path());
    Light& light = AddPointLight(Vector3f(2, 1, 2));
    manager->Update();
    HLRTManager* kit = manager->GetUpdateManager();
    EXPECT_EQ(kit->GetLightCount(), 1);
    // The key is a hash of the light's properties, so a new colour gives a new key, and the kit
    // sees a removal and an addition instead of an edit.
    const Hash128 first = manager->GetLights().Entries()[0].key;
    light.SetColor(ColorRGBAf(1, 0, 0, 1));
    manager->Update();
    EXPECT_EQ(kit->GetLightCount(), 1) << "one removal and one addition";
    EXPECT_NE(manager->GetLights().Entries()[0].key, first);
    // Baked on and realtime off: mask 0, nothing is collected (GI itself is off then too).
    settings->m_GISettings.m_EnableBakedLightmaps = true;
    settings->m_GISettings.m_EnableRealtimeLightmaps = false;
    EXPECT_EQ(GetGILightMask(), 0);
    settings->m_GISettings.m_EnableBakedLightmaps = false;
    // Both baked and realtime are off at this point: with baked off the mask lets in all three low
    // bits, whatever realtime says.
    EXPECT_EQ(GetGILightMask(), 7);
    settings->m_GISettings.m_EnableRealtimeLightmaps = true;
    light.SetLightmapping(2); // baked only: still in with baked off
    manager->Update();
    EXPECT_EQ(kit->GetLightCount(), 1);
    // The same baked-only light now drops out: with baked lightmaps on, its light belongs to them,
    // and the next Update takes it out of the kit as well as the manager's set.
    settings->m_GISettings.m_EnableBakedLightmaps = true;
    manager->Update();
    EXPECT_EQ(kit->GetLightCount(), 0);
    EXPECT_EQ(manager->GetLights().Size(), 0u);
}

TEST_F(GIRoomTest, EnvironmentIsHashedAndSentOnChange)
{
    Nuvra::RenderSettings* rs = static_cast<Nuvra::RenderSettings*>(
        Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
    // The environment code reads its colours from the settings in the manager context, so these
    // have to be installed before the first hash is computed.
    SetManagerInContext(ManagerContext::kRenderSettings, rs);
    rs->m_AmbientMode = 3;
    rs->m_AmbientIntensity = 1.0f;
    rs->m_AmbientSkyColor = ColorRGBAf(0, 0, 0, 1);
    settings->m_GISettings.m_EnableBakedLightmaps = false;
    // A zero hash stands for no environment, and a black one counts as none.
    EXPECT_TRUE(ComputeEnvironmentHash().IsZero()) << "flat black";
    rs->m_AmbientSkyColor = ColorRGBAf(0, 0, 1, 1);
    const Hash128 blue = ComputeEnvironmentHash();
    EXPECT_FALSE(blue.IsZero());
    manager->UpdateSceneGI(folder.Path());
    manager->Update();
    EXPECT_EQ(manager->GetEnvironmentHash(), blue);
    // A floor texel faces up, so it gathers light from the sky side; with no lights in the scene
    // its blue can only come from the ambient colour.
    ColorRGBAf floor = AtlasTexel(*Irradiance(), 4, 4);
    EXPECT_GT(floor.b, 0.5f);
    EXPECT_LT(floor.r, 0.05f);
    // Three colours: the ground face lights nothing that faces up; the sky face does.
    rs->m_AmbientMode = 1;
    rs->m_AmbientSkyColor = ColorRGBAf(0, 1, 0, 1);
    rs->m_AmbientGroundColor = ColorRGBAf(1, 0, 0, 1);
    rs->m_AmbientEquatorColor = ColorRGBAf(0, 0, 0, 1);
    // No scene reload is needed: Update hashes the environment again and sends it when the hash
    // differs.
    manager->Update();
    floor = AtlasTexel(*Irradiance(), 4, 4);
    EXPECT_GT(floor.g, 0.5f);
    EXPECT_LT(floor.r, 0.05f);
    // Six faces of 2 x 2 texels with 4 floats each, 96 in all. A face takes 16 floats, so index 2
    // * 16 + 1 is the green of face 2's first texel and 3 * 16 the red of face 3's.
    std::vector<float> buffer(6 * 4 * 4);
    ASSERT_TRUE(RenderGIEnvironment(2, buffer.data()));
    EXPECT_EQ(buffer[2 * 16 + 1], 1.0f) << "+Y is the sky";
    EXPECT_EQ(buffer[3 * 16 + 0], 1.0f) << "-Y is the ground";
    EXPECT_EQ(buffer[3], 1.0f);
    // Baked on with realtime environment mode 1: the environment is left out, sent empty once.
    settings->m_GISettings.m_EnableBakedLightmaps = true;
    settings->m_GISettings.m_EnvironmentLightingMode = 1;
    manager->Update();
    EXPECT_TRUE(manager->GetEnvironmentHash().IsZero());
    // A zero hash alone is not enough: the kit must also have received the empty environment, or
    // the floor would keep its green.
    EXPECT_LT(AtlasTexel(*Irradiance(), 4, 4).g, 0.02f);
    // The context is cleared before the object is destroyed so that it does not keep a dangling
    // pointer for later tests.
    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
    DestroySingleObject(rs);
}

TEST_F(GIRoomTest, DamagedAndMissingDataLeavesTheSystemOutAndTheRestWorks)
{
    // The plane's core is damaged, the probe set's file missing.
    std::filesystem::resize_file(folder.Path() + "/" + GetGIDataFileName(planeKey, "rsc.neo"), 30);
    std::filesystem::remove(folder.Path() + "/" + GetGIDataFileName(probeKey, "rpc.neo"));
    RendererLogCapture log;
    AddPointLight(Vector3f(3, 0.5f, 2));
    manager->UpdateSceneGI(folder.Path());
    manager->Update();
    EXPECT_EQ(log.Count("Failed loading system data for hash: 0x" + Hash128ToString(planeKey)), 1);
    EXPECT_EQ(manager->GetActiveSystems().Size(), 1u);
    EXPECT_EQ(manager->GetActiveProbeSets().Size(), 0u);
    const std::vector<float>& output = manager->GetProbeOutput();
    // The output keeps its full 2 * 12 floats although the set never became active, so probe
    // indices stay valid for readers.
    ASSERT_EQ(output.size(), 24u);
    for (float v : output)
        EXPECT_EQ(v, 0.0f) << "a failed probe set stays zero";
    // The room is lit as usual, so the plane's failure did not stop the solve.
    EXPECT_GT(AtlasTexel(*Irradiance(), 6, 4).g, 0.2f);
}

// Files that each read whole but do not fit together (the room's input workspace under the plane's
// name): the kit refuses the system, and its core and workspace files are the run's failed data
// files, named by path once however often the system is tried again.
TEST_F(GIRoomTest, ASystemTheKitRefusesNamesItsFiles)
{
    const std::string planeWorkspace = folder.Path() + "/" + GetGIDataFileName(planeKey, "iws.neo");
    // SetUp already wrote the plane's own workspace, and copy_file refuses an existing target
    // unless told to overwrite it.
    std::filesystem::copy_file(folder.Path() + "/" + GetGIDataFileName(roomKey, "iws.neo"), planeWorkspace,
                               std::filesystem::copy_options::overwrite_existing);
    // The failure list outlives a test, so it is cleared before and after to keep entries from
    // leaking between tests.
    ClearDataFileFailures();
    RendererLogCapture log;
    manager->UpdateSceneGI(folder.Path());
    manager->Update();
    // At least one, since a refused system may be tried again; the data file message below must
    // still appear exactly once.
    EXPECT_GE(log.Count("Error adding system: Failed to allocate system."), 1);
    EXPECT_EQ(manager->GetActiveSystems().Size(), 1u);
    const auto failures = GetDataFileFailures();
    ASSERT_EQ(failures.size(), 2u);
    // The core is listed although its bytes are intact: a refusal names both files that went into
    // the system, core first.
    EXPECT_EQ(failures[0].first, folder.Path() + "/" + GetGIDataFileName(planeKey, "rsc.neo"));
    EXPECT_EQ(failures[1].first, planeWorkspace);
    EXPECT_EQ(log.Count("Data file '" + planeWorkspace + "' failed to load: "), 1);
    ClearDataFileFailures();
}

TEST_F(GIRoomTest, AtlasOffsetsOutsideTheAtlasGiveNoOutput)
{
    // Columns 30 to 37 would be needed, but the atlas ends at column 31.
    settings->m_EnlightenSceneMapping.m_Systems[1].atlasOffsetX = 30; // the plane is 8 wide in 32
    manager->UpdateSceneGI(folder.Path());
    manager->Update();
    GIAtlasTextures* record = nullptr;
    EXPECT_EQ(manager->GetSystemOutputPointer(Geo::GuidFromBytes(kPlaneGuid), record, 0), nullptr);
    // The record is filled in and a use taken even though no pointer comes back, so the use must
    // be given back here too.
    ASSERT_NE(record, nullptr);
    record->useCount.fetch_sub(1);
    EXPECT_EQ(manager->GetSystemOutputTexture(planeKey, 0), nullptr);
    EXPECT_NE(Irradiance(), nullptr);
}

TEST_F(GIRoomTest, AnimatedEmissionWritesTheInstanceTexelsAndQueuesTheUpload)
{
    CountingRenderer& floor = scene.MakeRenderer("floor");
    EnlightenSceneMapping& mapping = settings->m_EnlightenSceneMapping;
    EnlightenRendererInformation entry;
    entry.renderer = floor.GetInstanceID();
    entry.instanceHash.bytes[0] = 1; // the room's floor instance
    // Index into m_Systems, where 0 is the room.
    entry.systemId = 0;
    mapping.m_Renderers.push_back(entry);
    mapping.m_Systems[0].rendererSize = 1;
    // Rebuilt after the entry is added, since the lookups by renderer ID below depend on this
    // index.
    mapping.RebuildRendererIndex();
    manager->UpdateSceneGI(folder.Path());
    // Works straight after UpdateSceneGI, with no Update in between: the room's data is already in
    // the store.
    EXPECT_TRUE(manager->UpdateRendererEmission(floor, ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f)));
    // The upload list holds the system's GUID as a hash, not its data key.
    EXPECT_TRUE(manager->GetAlbedoUploadList().Contains(GuidToHash128(Geo::GuidFromBytes(kRoomGuid))));
    const uint8_t* emission = manager->GetDataStore().FindSystemData(roomKey)->GetEmissionBuffer();
    EXPECT_EQ(emission[0], 255) << "floor texel";
    // The colour is stored linear and rounded: on the sRGB curve 0.5 becomes about 0.214, times
    // 255 is 54.6, stored as 55.
    EXPECT_EQ(emission[1], uint8_t(GammaToLinearSpace(0.5f) * 255.0f + 0.5f));
    // Byte 32 is the red of texel 8, outside the floor instance, so it must stay untouched.
    EXPECT_EQ(emission[8 * 4], 0) << "wall texel";
    EXPECT_TRUE(manager->MarkRendererAlbedoDirty(floor.GetInstanceID()));
    CountingRenderer& other = scene.MakeRenderer("other");
    // This renderer has no entry in the mapping, so both calls answer false.
    EXPECT_FALSE(manager->UpdateRendererEmission(other, ColorRGBAf(1, 1, 1, 1)));
    EXPECT_FALSE(manager->MarkRendererAlbedoDirty(other.GetInstanceID()));
    // The emission reaches the kit with the next upload: without any light, the floor's glow
    // bounces onto the wall (orange: red above green, no blue).
    manager->Update();
    const ColorRGBAf wall = AtlasTexel(*Irradiance(), 11, 0);
    EXPECT_GT(wall.r, 0.01f);
    EXPECT_GT(wall.r, wall.g);
    EXPECT_EQ(wall.b, 0.0f);
}

TEST_F(GIRoomTest, AnUploadForUnloadedDataIsReported)
{
    manager->UpdateSceneGI(folder.Path());
    RendererLogCapture log;
    EXPECT_FALSE(manager->IssueAlbedoUpdate(Geo::GeoGuid{77, 77}));
    // The list is handed out const; the cast plants a GUID that no loaded system has, to see what
    // Update does with it.
    const_cast<SortedHashSet&>(manager->GetAlbedoUploadList()).Add(GuidToHash128(Geo::GeoGuid{77, 77}));
    manager->Update();
    EXPECT_EQ(log.Count("Failed to issue albedo update."), 1);
    // The entry is dropped despite the failure, so it is not tried and reported again on later
    // updates.
    EXPECT_TRUE(manager->GetAlbedoUploadList().Empty());
}
