// The GI kit's stand-in: readers refuse bad data without leaks; the solver lights a room with a
// point light, bounces the red wall onto the floor, fills probes, and gives the same bytes for
// any number of workers.
#include "platform/kits/gi/EnlightenUpdateManager.h"
#include "platform/kits/gi/GeoMemoryStream.h"
#include "tools/gi/GIDataWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

namespace
{
using namespace Enlighten;

// A stream over its own copy of the bytes.
class MemoryStream : public Geo::GeoMemoryStream
{
public:
    // Moves the bytes to the heap first and then delegates, because the base class needs their
    // address before any member of this class exists.
    explicit MemoryStream(std::vector<uint8_t> bytes) : MemoryStream(std::make_unique<std::vector<uint8_t>>(std::move(bytes))) {}

private:
    // The base is initialised before m_Bytes, so it takes the address from the parameter. Moving
    // the pointer into the member afterwards leaves the vector where it is, and the address stays
    // valid.
    explicit MemoryStream(std::unique_ptr<std::vector<uint8_t>> bytes)
        : GeoMemoryStream(bytes->data(), bytes->size()), m_Bytes(std::move(bytes))
    {
    }
    std::unique_ptr<std::vector<uint8_t>> m_Bytes;
};

// Workers on plain threads, one batch at a time.
class TestThreadGroup : public IThreadGroup
{
public:
    explicit TestThreadGroup(int n) : m_Count(n) {}
    // The group deletes itself, so it has to be created with new, as Room does.
    void Release() override { delete this; }
    void Start() override { ++m_Starts; }
    void Stop() override {}
    int32_t GetThreadCount() const override { return m_Count; }
    // Reads one record per worker, as many as GetThreadCount reports. A thread repeats steps until
    // RunWorkerStep returns false, and the joins make the call return only when the whole batch is
    // done.
    void Execute(const WorkRecord* records) override
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < m_Count; ++i)
            threads.emplace_back([r = records[i]] {
                while (RunWorkerStep(r.manager, r.workerIndex))
                {
                }
            });
        for (std::thread& t : threads)
            t.join();
    }
    int m_Starts = 0;

private:
    int m_Count;
};

// Owns the three objects read for a system and frees them together. Pointers start as null and may
// stay so when a read fails, which the free functions have to accept.
struct LoadedSystem
{
    RadSystemCore* core = nullptr;
    InputWorkspace* workspace = nullptr;
    VisibilityData* visibility = nullptr;
    ~LoadedSystem()
    {
        FreeRadSystemCore(core);
        FreeInputWorkspace(workspace);
        FreeVisibilityData(visibility);
    }
};

// Returns nothing because the ASSERT macros need a void function. The pointers are stored before
// they are checked, so a partly failed load is still freed by its owner. The streams end here,
// while the objects read from them live on.
void Load(const GIDataWriter::SystemData& data, LoadedSystem& out)
{
    MemoryStream core(GIDataWriter::SystemCoreBytes(data)), ws(GIDataWriter::InputWorkspaceBytes(data)),
        vis(GIDataWriter::VisibilityBytes(data));
    out.core = ReadRadSystemCore(core, 0);
    out.workspace = ReadInputWorkspace(ws, 4);
    out.visibility = ReadVisibilityData(vis);
    ASSERT_NE(out.core, nullptr);
    ASSERT_NE(out.workspace, nullptr);
    ASSERT_NE(out.visibility, nullptr);
}

const uint8_t kRoomGuid[16] = {7, 1};
const uint8_t kProbeGuid[16] = {9, 2};
const Geo::GeoGuid kEnvironment{0, 8};

InputLight PointLight(float x, float y, float z)
{
    // Built once and kept for the whole run, because the light holds a pointer to the table and
    // not a copy.
    static EnlightenLightFalloffTable table = [] {
        EnlightenLightFalloffTable t;
        for (int i = 2; i < 15; ++i)
        {
            const float d = EnlightenLightFalloffTable::kSampleDistance[i];
            // The samples follow 1 / (1 + 25 d * d), so a distance of 0.2 would give 0.5. Words
            // outside 2 to 14 keep the values the table starts with.
            t.SetWord(i, 1.0f / (1.0f + 25.0f * d * d));
        }
        return t;
    }();
    InputLight light;
    light.m_Type = kInputLightPoint;
    light.m_Position[0] = x;
    light.m_Position[1] = y;
    light.m_Position[2] = z;
    light.m_Position[3] = 1;
    // Equal channels make the light white, so a colour cast in the result has to come from the
    // surfaces.
    for (int k = 0; k < 3; ++k)
        light.m_Colour[k] = 4.0f;
    light.m_Range = 8.0f;
    light.m_FalloffTable = &table;
    return light;
}

// Decoded RGBM of output texel (x, y).
void Decode(const CpuSystem& s, int x, int y, float out[3])
{
    // The pitch is in bytes and a texel takes four. The fourth byte scales the other three up to a
    // range of 5: a colour byte of 255 with a multiplier byte of 51 gives 1 * 0.2 * 5 = 1.0.
    const uint8_t* p = static_cast<const uint8_t*>(s.GetOutputPointer(0)) + y * s.GetOutputPitch(0) + x * 4;
    for (int k = 0; k < 3; ++k)
        out[k] = p[k] / 255.0f * p[3] / 255.0f * 5.0f;
}

// A room with one system and one light, already solved when the constructor returns. The
// destructor's body releases the manager first; the loaded objects and the data it worked on go
// afterwards, as members.
struct Room
{
    GIDataWriter::SystemData data = GIDataWriter::MakeRoomSystem(kRoomGuid, 8, 4.0f);
    LoadedSystem loaded;
    MultithreadCpuUpdateManager* manager = nullptr;
    CpuSystem* system = nullptr;

    explicit Room(int workers)
    {
        Load(data, loaded);
        UpdateManagerProperties props;
        // With zero workers the manager gets no thread group at all, which is the case the byte
        // comparison starts from.
        props.m_ThreadGroup = workers > 0 ? new TestThreadGroup(workers) : nullptr;
        manager = Geo::GeoNew<MultithreadCpuUpdateManager>("test", props);
        system = manager->AllocateSystem(loaded.core, loaded.workspace, loaded.visibility, 1);
        EXPECT_NE(system, nullptr);
        EXPECT_TRUE(manager->AddSystem(system));
        // This points into the room's own data, which lives as long as the manager.
        SystemAlbedoData albedo;
        albedo.m_Albedo = data.albedo.data();
        manager->EnqueueCommand(Geo::GeoNew<SetParameterCommand<BaseSystem, SystemAlbedoData>>(
            "test", system->GetGuid(), &BaseSystem::SetAlbedoData, albedo));
        manager->SetLight(Geo::GeoGuid{1, 1}, PointLight(3.0f, 0.5f, 2.0f), 1, nullptr, 0, 1);
        // Runs the queued commands and then solves, so tests can read the output straight away.
        manager->Update();
    }
    ~Room() { manager->Release(); }
};
} // namespace

TEST(GIKitReaders, ReadGoodObjectsAndRefuseBadMagicVersionAndTruncation)
{
    const GIDataWriter::SystemData data = GIDataWriter::MakeRoomSystem(kRoomGuid, 4, 2.0f);
    // One kind of object: its good bytes and a function that reads them, frees the result and
    // reports whether there was one. The lambdas capture nothing, so they convert to plain
    // function pointers.
    struct Kind
    {
        std::vector<uint8_t> bytes;
        bool (*read)(Geo::IGeoStream&);
    };
    const Kind kinds[] = {
        {GIDataWriter::InputWorkspaceBytes(data),
         [](Geo::IGeoStream& s) { InputWorkspace* o = ReadInputWorkspace(s, 4); FreeInputWorkspace(o); return o != nullptr; }},
        {GIDataWriter::SystemCoreBytes(data),
         [](Geo::IGeoStream& s) { RadSystemCore* o = ReadRadSystemCore(s, 0); FreeRadSystemCore(o); return o != nullptr; }},
        {GIDataWriter::AlbedoWorkspaceBytes(data),
         [](Geo::IGeoStream& s) {
             TextureAlbedoWorkspaceMaterialData* o = ReadTextureAlbedoWorkspaceMaterialData(s, 1);
             FreeTextureAlbedoWorkspaceMaterialData(o);
             return o != nullptr;
         }},
        {GIDataWriter::ProbeSetCoreBytes(GIDataWriter::MakeRoomProbeSet(kProbeGuid, data, {1, 1, 1})),
         [](Geo::IGeoStream& s) { RadProbeSetCore* o = ReadRadProbeSetCore(s, 31); FreeRadProbeSetCore(o); return o != nullptr; }},
        {GIDataWriter::VisibilityBytes(data),
         [](Geo::IGeoStream& s) { VisibilityData* o = ReadVisibilityData(s); FreeVisibilityData(o); return o != nullptr; }},
    };
    for (const Kind& kind : kinds)
    {
        MemoryStream good(kind.bytes);
        EXPECT_TRUE(kind.read(good));
        // The cuts leave nothing, part of the first word, the first two words, a little more, half
        // of the bytes and all but the last one.
        for (size_t cut : {size_t(0), size_t(3), size_t(8), size_t(20), kind.bytes.size() / 2, kind.bytes.size() - 1})
        {
            MemoryStream truncated(std::vector<uint8_t>(kind.bytes.begin(), kind.bytes.begin() + ptrdiff_t(cut)));
            EXPECT_FALSE(kind.read(truncated)) << cut;
        }
    }
    // Covers the first four kinds and leaves out the visibility data, which is the last row; the
    // order of the table matters here and for kinds[0] below.
    for (int k = 0; k < 4; ++k)
        for (int field : {0, 4})
        {
            std::vector<uint8_t> bad = kinds[k].bytes;
            // Flipping a bit makes the word differ from the good one whatever its value is.
            bad[size_t(field)] ^= 0x01;
            MemoryStream stream(bad);
            EXPECT_FALSE(kinds[k].read(stream)) << k << " " << field;
        }
    // A block length far past the end is refused before its buffer is allocated.
    std::vector<uint8_t> huge = kinds[0].bytes;
    // This is 256 short of 2^32, so adding an offset of 256 or more in 32 bits would wrap to a
    // small number and slip past a check made on the sum.
    const uint32_t length = 0xFFFFFF00u;
    std::memcpy(huge.data() + 8 + 16 + 4, &length, 4);
    MemoryStream stream(huge);
    EXPECT_FALSE(kinds[0].read(stream));
}

TEST(GIKitReaders, SystemViewRefusesContentsThatBreakTheLayout)
{
    GIDataWriter::SystemData data = GIDataWriter::MakeRoomSystem(kRoomGuid, 4, 2.0f);
    LoadedSystem ok;
    Load(data, ok);
    SystemView view;
    EXPECT_TRUE(MakeSystemView(ok.core, ok.workspace, ok.visibility, view));
    // A room of edge 4 has 4 x 4 floor texels and as many on the wall.
    EXPECT_EQ(view.texelCount, 32u);

    const struct
    {
        const char* what;
        void (*spoil)(GIDataWriter::SystemData&);
    } cases[] = {
        {"output texel past the input texels", [](GIDataWriter::SystemData& d) { d.outputTexel[3] = 1000; }},
        {"form factor source out of range", [](GIDataWriter::SystemData& d) { d.formFactors[0][0].source = 999; }},
        {"form factor weight not finite", [](GIDataWriter::SystemData& d) { d.formFactors[1][0].weight = NAN; }},
        {"visibility of another size", [](GIDataWriter::SystemData& d) { d.skyVisibility.pop_back(); }},
        {"zero output size", [](GIDataWriter::SystemData& d) { d.width = 0; }},
    };
    for (const auto& c : cases)
    {
        // A fresh copy for each case, so one fault does not carry over into the next.
        GIDataWriter::SystemData spoilt = data;
        c.spoil(spoilt);
        LoadedSystem loaded;
        MemoryStream core(GIDataWriter::SystemCoreBytes(spoilt)), ws(GIDataWriter::InputWorkspaceBytes(spoilt)),
            vis(GIDataWriter::VisibilityBytes(spoilt));
        // The reads are not asserted here: whether a reader already refuses the spoilt data or
        // lets it pass, no view may be built from it.
        loaded.core = ReadRadSystemCore(core, 0);
        loaded.workspace = ReadInputWorkspace(ws, 4);
        loaded.visibility = ReadVisibilityData(vis);
        SystemView bad;
        EXPECT_FALSE(MakeSystemView(loaded.core, loaded.workspace, loaded.visibility, bad)) << c.what;
    }
}

TEST(GIKitSolve, PointLightAndRedWallBounceInTheRoom)
{
    Room room(2);
    float nearLight[3], farLight[3], nearWall[3], farWall[3];
    // Floor texel (x, z) is output (x, z); the light is over floor (6, 4), the wall at x = 0.
    Decode(*room.system, 6, 4, nearLight);
    Decode(*room.system, 1, 7, farLight);
    // Green is compared because the wall's bounce shows mainly in red. The room is 4 units wide
    // over 8 texels, so the light at x = 3 and z = 2 stands over texel 3 / 0.5 = 6 and 2 / 0.5 =
    // 4.
    EXPECT_GT(nearLight[1], 2.0f * farLight[1]);
    Decode(*room.system, 0, 4, nearWall);
    Decode(*room.system, 7, 0, farWall);
    // Next to the wall the floor is redder than anywhere far from it.
    EXPECT_GT(nearWall[0] / nearWall[1], 1.1f);
    // Dividing red by green cancels the brightness, so the dimmer texels can be compared by colour
    // alone.
    EXPECT_GT(nearWall[0] / nearWall[1], farWall[0] / farWall[1] + 0.1f);
    // The floor row through the light, from the wall outwards (red, green; blue equals green).
    const float table[8][2] = {{0.454f, 0.201f}, {0.490f, 0.298f}, {0.623f, 0.485f}, {0.953f, 0.855f},
                               {1.673f, 1.600f}, {2.910f, 2.853f}, {2.891f, 2.845f}, {1.628f, 1.595f}};
    for (int x = 0; x < 8; ++x)
    {
        float c[3];
        Decode(*room.system, x, 4, c);
        // The tolerance is a fixed part plus 2 percent of the value: about 0.039 for 0.454 and
        // 0.088 for 2.910.
        EXPECT_NEAR(c[0], table[x][0], 0.03f + 0.02f * table[x][0]) << x;
        EXPECT_NEAR(c[1], table[x][1], 0.03f + 0.02f * table[x][1]) << x;
        EXPECT_NEAR(c[2], c[1], 0.02f) << x;
    }
    // The wall itself sees the light and faces it: lit, and white light stays white on it.
    float wall[3];
    // The wall's texels lie to the right of the floor's eight columns, so this is column 12 of the
    // output.
    Decode(*room.system, 8 + 4, 1, wall);
    EXPECT_GT(wall[1], 0.05f);
    // Output 1 points towards the light for the texel under it.
    const uint8_t* dir = static_cast<const uint8_t*>(room.system->GetOutputPointer(1)) + 4 * room.system->GetOutputPitch(1) + 6 * 4;
    // Byte 1 is the vertical part of the direction; with the light straight above, it is near the
    // top of its range.
    EXPECT_GT(dir[1], 200);
}

// The same bytes for any worker count, and again from a second full solve of the same inputs
// (the sums of one solve start from zero, not from the last solve's).
TEST(GIKitSolve, SameBytesForAnyWorkerCount)
{
    Room one(0), three(3);
    // The pitch times the eight rows covers the whole output, floor and wall.
    const size_t bytes = size_t(one.system->GetOutputPitch(0)) * 8;
    EXPECT_EQ(0, std::memcmp(one.system->GetOutputPointer(0), three.system->GetOutputPointer(0), bytes));
    EXPECT_EQ(0, std::memcmp(one.system->GetOutputPointer(1), three.system->GetOutputPointer(1), bytes));
    // Inputs that have not changed do not solve again, so without this request Update would leave
    // the old bytes and the comparisons below would show nothing new.
    three.manager->ScheduleFullUpdate(-1);
    three.manager->Update();
    EXPECT_EQ(0, std::memcmp(one.system->GetOutputPointer(0), three.system->GetOutputPointer(0), bytes));
    EXPECT_EQ(0, std::memcmp(one.system->GetOutputPointer(1), three.system->GetOutputPointer(1), bytes));
}

TEST(GIKitSolve, ProbesFollowTheLightAndGatherTheRoom)
{
    Room room(2);
    // Two probes, given as x, y, z: one near the light at (3, 1, 2) and one in the corner at (0.5,
    // 1, 0.5).
    const GIDataWriter::ProbeSetData data = GIDataWriter::MakeRoomProbeSet(kProbeGuid, room.data, {3, 1, 2, 0.5f, 1, 0.5f});
    MemoryStream stream(GIDataWriter::ProbeSetCoreBytes(data));
    RadProbeSetCore* core = ReadRadProbeSetCore(stream, 31);
    ASSERT_NE(core, nullptr);
    // Twelve floats for each probe, so the second one starts at index 12. The probe set writes
    // into this buffer, which must outlive it.
    std::vector<float> output(24, 0.0f);
    ProbeSet* probes = room.manager->AllocateProbeSet(core, 0, nullptr, 4, output.data());
    ASSERT_NE(probes, nullptr);
    ASSERT_TRUE(room.manager->AddProbeSet(probes));
    room.manager->Update();
    EXPECT_TRUE(probes->HasNewOutput());
    // Asking clears the flag, so a second question without another solve gets false.
    EXPECT_FALSE(probes->HasNewOutput());
    const std::vector<float> before = output;
    EXPECT_GT(before[0], before[12]); // the probe near the light is brighter
    room.manager->RemoveLight(Geo::GeoGuid{1, 1});
    // The new light stands exactly at the second probe, so the two probes swap which of them is
    // the brighter lit.
    room.manager->SetLight(Geo::GeoGuid{1, 2}, PointLight(0.5f, 1.0f, 0.5f), 1, nullptr, 0, 1);
    room.manager->Update();
    EXPECT_LT(output[0], before[0]);
    EXPECT_GT(output[12], before[12]);
    room.manager->RemoveProbeSet(probes->GetGuid(), 0);
    // Removal is queued and takes effect in this flush. The core is freed after it because the
    // probe set was made from that core.
    room.manager->FlushCommands();
    EXPECT_EQ(room.manager->GetProbeSetCount(), 0);
    FreeRadProbeSetCore(core);
}

TEST(GIKitCommands, UnknownGuidsAreIgnoredAndUnchangedInputsDoNotSolve)
{
    Room room(1);
    const uint64_t solves = room.manager->GetSolveCount();
    room.manager->Update();
    // The room solved once in its constructor and nothing has changed since, so the count stands
    // still.
    EXPECT_EQ(room.manager->GetSolveCount(), solves);
    // Commands name their target by GUID and look it up when they run, so an unknown one shows no
    // effect until the flush, where it has to be passed over.
    room.manager->EnqueueCommand(Geo::GeoNew<SetParameterCommand<BaseSystem, Geo::GeoGuid>>(
        "test", Geo::GeoGuid{42, 42}, &BaseSystem::SetEnvironmentGuid, kEnvironment));
    room.manager->RemoveSystem(Geo::GeoGuid{42, 42}, 0);
    room.manager->RemoveProbeSet(Geo::GeoGuid{42, 42}, 0);
    room.manager->RemoveLight(Geo::GeoGuid{42, 42});
    room.manager->FlushCommands();
    EXPECT_EQ(room.manager->GetSystemCount(), 1);
    EXPECT_EQ(room.manager->GetLightCount(), 1);
    // A second system with the same GUID is dropped when its addition runs.
    CpuSystem* twin = room.manager->AllocateSystem(room.loaded.core, room.loaded.workspace, room.loaded.visibility, 1);
    // True says here that the addition was queued; the clash of GUIDs comes to light in the flush.
    // A null system is refused at once.
    ASSERT_TRUE(room.manager->AddSystem(twin));
    room.manager->FlushCommands();
    EXPECT_EQ(room.manager->GetSystemCount(), 1);
    EXPECT_FALSE(room.manager->AddSystem(nullptr));
}

TEST(GIKitSolve, EnvironmentLightsTheFloorByItsSkyVisibility)
{
    Room room(1);
    // Without the point light, what reaches the floor comes from the sky.
    room.manager->RemoveLight(Geo::GeoGuid{1, 1});
    // Six faces of 2 x 2 texels with four floats each. The loop below fills the blue channel of
    // the third face, at indices 34, 38, 42 and 46.
    std::vector<float> sky(6 * 4 * 4, 0.0f);
    for (int t = 0; t < 4; ++t) // +Y face blue
        sky[size_t((2 * 4 + t) * 4 + 2)] = 1.0f;
    room.manager->SetEnvironmentData(kEnvironment, 2, sky.data());
    room.manager->CommitEnvironment();
    room.manager->EnqueueCommand(Geo::GeoNew<SetParameterCommand<BaseSystem, Geo::GeoGuid>>(
        "test", room.system->GetGuid(), &BaseSystem::SetEnvironmentGuid, kEnvironment));
    room.manager->Update();
    float floor[3];
    Decode(*room.system, 4, 4, floor);
    // The floor sees mostly the upward face, whose blue is 1, so the decoded value comes out close
    // to 1 as well.
    EXPECT_NEAR(floor[2], 1.0f, 0.05f);
    EXPECT_LT(floor[0], 0.05f);
    room.manager->SetEmptyEnvironment(kEnvironment);
    room.manager->CommitEnvironment();
    room.manager->Update();
    Decode(*room.system, 4, 4, floor);
    // Replacing the sky with an empty one has to bring on a new solve that keeps nothing of the
    // old light.
    EXPECT_LT(floor[2], 0.02f);
}

TEST(GIKitFalloff, TableInterpolatesBetweenItsSamples)
{
    EnlightenLightFalloffTable table;
    // A new table starts at 1 at the light, falls to 0 at distance 1 and stays 0 beyond it.
    EXPECT_EQ(table.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(table.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(table.Evaluate(2.0f), 0.0f);
    table.SetWord(14, 0.5f);
    EXPECT_NEAR(table.Evaluate(0.07142857f), 0.5f, 1e-6f);
    // Word 14 sits at distance 1/14. Halfway between it and the light, the value lies midway
    // between 0.5 and 1, which is 0.75.
    EXPECT_NEAR(table.Evaluate(0.07142857f * 0.5f), 0.75f, 1e-5f);
}
