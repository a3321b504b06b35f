// Command-buffer replay over streams written by the command-stream writer, on a counting device:
// passes of renderer and mesh draws, property data, unknown and cut-short commands, targets and
// temporaries with their messages, the restored targets, and the per-owner event lists.
#include "engine/gfx/effects/CommandBuffer.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/camera/CountingDeviceSupport.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"
#include "tools/commandbuffers/CommandStreamWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Nuvra::RenderingCommandBuffer;
using Nuvra::RenderTexture;
using Target = CommandStreamWriter::Target;

namespace
{
// What a plug-in callback saw of the device while the stream ran.
RenderTexture* gActiveInCallback = nullptr;
int gPluginEvent = 0;
// Handed to the stream as a plain function pointer, so it can report only through globals. It runs
// in the middle of Execute, before the earlier targets are restored, which makes it the way to see
// what the stream had bound.
void RecordActiveTarget(int eventID)
{
    gActiveInCallback = RenderTexture::GetActive();
    gPluginEvent = eventID;
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class CommandBufferTest : public CountingDeviceFixture
{
protected:
    void SetUp() override
    {
        CountingDeviceFixture::SetUp();
        using ShaderAssetTest::PassText;
        // With three passes, indices 0 to 2 are valid and a draw of all passes is counted as 3.
        threePasses = MakeShader(
            ShaderAssetTest::ShaderText("Tests/Three", "SubShader { " + PassText() + PassText() + PassText() + " }"));
    }
    Nuvra::Material& Material(Shader* shader) { return *Keep(Nuvra::Material::CreateMaterial(shader, 0)); }
    // Replays the written stream once (or `times`) with a fresh buffer named "buf".
    void Run(const CommandStreamWriter& writer, int times = 1)
    {
        // The buffer starts with one reference, which the Release at the end gives up. Temporaries
        // are handed back first, so that no render texture stays taken after a run.
        RenderingCommandBuffer* buffer = new RenderingCommandBuffer(writer.Bytes().data(), writer.Size(), "buf");
        for (int i = 0; i < times; ++i)
            buffer->Execute(GetGlobalShaderState());
        buffer->ReleaseTemporaries();
        buffer->Release();
    }
    static int32_t Name(const char* name) { return ShaderPropertyName::NameToID(name); }
    // Reads a global float back after a replay. A name that has no value yet gives -1, because
    // FindFloat reports a missing property as a negative offset.
    static float GlobalFloat(const char* name)
    {
        const Marliq::PropertySheet& sheet = GetGlobalShaderState().GetGlobalProperties();
        const int32_t offset = sheet.FindFloat(Name(name));
        return offset < 0 ? -1.0f : *sheet.GetValueFloats(offset);
    }
    // The SetGlobalFloat that tells whether the replay got past what came before it.
    static void Marker(CommandStreamWriter& writer, float value) { writer.SetGlobalFloat(Name("_Marker"), value); }

    Shader* threePasses = nullptr;
};
} // namespace

TEST_F(CommandBufferTest, DrawRendererDrawsEveryPassOrOneAndReportsABadPassOnce)
{
    CountingRenderer& renderer = scene.MakeRendererAt("drawn", Vector3f(0, 0, 5));
    Nuvra::Material& material = Material(threePasses);
    const int32_t id = renderer.GetInstanceID();
    const int32_t materialID = material.GetInstanceID();
    // Pass -1 draws all passes, 1 draws a single one. The values 3 and -2 are the nearest invalid
    // ones on either side of the accepted range -1 to 2.
    struct Case
    {
        int16_t pass;
        int renders;
        int messages;
    } cases[] = {{-1, 3, 0}, {1, 1, 0}, {3, 0, 1}, {-2, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pass);
        renderer.renders = 0;
        CommandStreamWriter writer;
        writer.DrawRenderer(id, materialID, 0, c.pass);
        Marker(writer, float(c.pass));
        // Two executions: the message is reported once for both.
        const size_t before = RendererLogCapture::Messages().size();
        // Each Run builds a new buffer, so the message is held back across buffer objects and not
        // just within one.
        Run(writer, 1);
        Run(writer, 1);
        EXPECT_EQ(renderer.renders, 2 * c.renders);
        const std::string text = "RenderingCommandBuffer: invalid pass index " + std::to_string(c.pass) + " in DrawRenderer";
        EXPECT_EQ(log.Count(text), c.messages);
        // Comparing the total as well rules out any other message besides the expected one.
        EXPECT_EQ(RendererLogCapture::Messages().size(), before + size_t(c.messages));
        EXPECT_EQ(GlobalFloat("_Marker"), float(c.pass)) << "an invalid pass does not stop the stream";
    }
    // A missing renderer or material draws nothing, silently.
    renderer.renders = 0;
    CommandStreamWriter missing;
    // An instance ID of 0 stands for an object that does not exist, first the renderer and then
    // the material.
    missing.DrawRenderer(0, materialID, 0, -1);
    missing.DrawRenderer(id, 0, 0, -1);
    const size_t before = RendererLogCapture::Messages().size();
    Run(missing);
    EXPECT_EQ(renderer.renders, 0);
    EXPECT_EQ(RendererLogCapture::Messages().size(), before);
}

TEST_F(CommandBufferTest, DrawMeshPropertyDataFollowsOnlyWhenBothCountsAreNonZero)
{
    Nuvra::Material& material = Material(threePasses);
    // The mesh needs no geometry, since the test counts the property blocks that reach the device
    // and not what is drawn.
    auto* mesh = Keep(static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    const int32_t meshID = mesh->GetInstanceID();
    const int32_t materialID = material.GetInstanceID();
    const int32_t color = Name("_Color");

    struct Case
    {
        const char* name;
        std::vector<CommandStreamWriter::Property> properties;
        std::vector<float> values;
        uint32_t descriptorCount, valueCount;
        int blocks;  // property blocks handed to the device (one per pass drawn)
        int entries; // entries of the last block
    };
    // The last number of a descriptor is its offset into the values: offset 2 with 4 floats would
    // end at 6, past the 4 supplied. The huge array asks for 16 * 0x7FFFFFFF floats, which wraps
    // to -16 in 32 bits and would slip through a check done in that width.
    const Case cases[] = {
        // P = 0, V = 5: no property data; the next command starts right after the 84 bytes.
        {"P 0 V 5", {}, {}, 0, 5, 1, 0},
        {"P 1 V 0", {}, {}, 1, 0, 1, 0},
        {"one vector", {{color, 1, 4, 0, 1, 0}}, {1, 0, 0, 1}, 1, 4, 1, 1},
        // A descriptor whose values lie outside the V values draws nothing.
        {"values past V", {{color, 1, 4, 0, 1, 2}}, {1, 0, 0, 1}, 1, 4, 0, 0},
        {"negative offset", {{color, 1, 1, 0, 1, -1}}, {1}, 1, 1, 0, 0},
        {"huge array", {{color, 4, 4, 0, 0x7FFFFFFF, 0}}, {1}, 1, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Globals outlive the buffers, so the marker is set to 0 first; otherwise the 2 from the
        // previous case would pass for this one.
        CommandStreamWriter reset;
        Marker(reset, 0.0f);
        Run(reset);
        device->propertyBlocks = 0;
        device->lastBlockEntries = 0;
        CommandStreamWriter writer;
        if (c.properties.empty())
        {
            // Writes the two counts as given with no data behind them, which lets a case claim one
            // count without the other. The size is 4 bytes ahead of the command's 84, of which the
            // matrix takes 64.
            writer.DrawMeshCounts(kIdentity, meshID, materialID, 0, 1, c.descriptorCount, c.valueCount);
            EXPECT_EQ(writer.Size(), 4u + 84u);
        }
        else
            writer.DrawMesh(kIdentity, meshID, materialID, 0, 1, c.properties, c.values);
        Marker(writer, 2.0f);
        Run(writer);
        // A bad descriptor drops the whole draw, so the device receives no block at all and not an
        // empty one.
        EXPECT_EQ(device->propertyBlocks, c.blocks);
        EXPECT_EQ(device->lastBlockEntries, c.entries);
        EXPECT_EQ(GlobalFloat("_Marker"), 2.0f) << "the stream goes on after the draw";
    }
}

TEST_F(CommandBufferTest, UnknownAndCutShortCommandsEndTheReplayWithTargetsRestored)
{
    RenderTexture* target = Keep(Nuvra::CreateRenderTextureObject());
    target->SetWidth(16);
    target->SetHeight(16);
    RenderSurfaceBase* backBuffer = device->GetBackBufferColorSurface();
    const int32_t meshID = Keep(static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry,
                                                                          kCreateObjectDefault)))
                               ->GetInstanceID();
    const int32_t materialID = Material(threePasses).GetInstanceID();

    // A first kind of 99: reported with 15 as the previous kind; nothing after it runs.
    {
        CommandStreamWriter writer;
        Marker(writer, 1.0f);
        Run(writer);
        CommandStreamWriter unknown;
        unknown.Raw(99);
        Marker(unknown, 2.0f);
        // One buffer executed twice, which must still report only once.
        Run(unknown, 2);
        // The 15 is not a valid kind itself, as the first case of the table below shows, so here
        // it stands for no previous command.
        EXPECT_EQ(log.Count("Unknown RenderingCommandBuffer command: 99 (previous command: 15) in buf"), 1);
        EXPECT_EQ(GlobalFloat("_Marker"), 1.0f);
    }

    // After a switch of targets: a bad command ends the replay, the targets come back.
    struct Case
    {
        const char* name;
        // Plain function pointers, so the lambdas capture nothing and the mesh and material ids
        // come in as arguments.
        void (*write)(CommandStreamWriter&, int32_t, int32_t);
        const char* message;
    };
    // Each case is written right after a SetRenderTarget, which is why the first message names 4
    // as the previous command. A null message means the replay has to end silently, as it does for
    // commands that run past the end of the stream.
    const Case cases[] = {
        {"kind 15", [](CommandStreamWriter& w, int32_t, int32_t) { w.Raw(15); },
         "Unknown RenderingCommandBuffer command: 15 (previous command: 4) in buf"},
        {"a global float cut short",
         [](CommandStreamWriter& w, int32_t, int32_t) {
             w.SetGlobalFloat(Name("_Marker"), 3.0f);
             // One missing byte is enough: the value is not read in part, and the marker keeps its
             // 1.
             w.Truncate(w.Size() - 1);
         },
         nullptr},
        {"a blit cut short",
         [](CommandStreamWriter& w, int32_t, int32_t) {
             w.Blit(Target{}, Target{});
             w.Truncate(w.Size() - 4);
         },
         nullptr},
        {"property values past the end",
         [](CommandStreamWriter& w, int32_t mesh, int32_t material) {
             // Claims 2 descriptors and 1000 values, 4000 bytes of floats alone, with 8 bytes
             // behind it. The counts must be checked against what is left of the stream before
             // anything is read.
             w.DrawMeshCounts(kIdentity, mesh, material, 0, -1, 2, 1000);
             w.Pad(8);
         },
         nullptr},
        {"counts past any stream",
         [](CommandStreamWriter& w, int32_t mesh, int32_t material) {
             // Times 4 bytes, a count of 0xFFFFFFFF wraps to 0xFFFFFFFC in 32 bits, so the check
             // against the stream's end has to hold for sizes beyond that range.
             w.DrawMeshCounts(kIdentity, mesh, material, 0, -1, 0xFFFFFFFFu, 0xFFFFFFFFu);
         },
         nullptr},
        {"a plug-in event without its pointer",
         [](CommandStreamWriter& w, int32_t, int32_t) {
             // Kind 14 is the plug-in event; the 4 bytes after it are too few for both an event
             // number and a function pointer.
             w.Raw(14);
             w.Pad(4);
         },
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts each case from the back buffer, which is the target the replay must come back to.
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        CommandStreamWriter writer;
        Marker(writer, 1.0f);
        writer.SetRenderTarget(CommandStreamWriter::Texture(target->GetInstanceID()));
        c.write(writer, meshID, materialID);
        const size_t before = RendererLogCapture::Messages().size();
        device->propertyBlocks = 0;
        // Taken after SetActive, so only the switches made by the replay are counted.
        const int switches = device->targetSwitches;
        Run(writer);
        EXPECT_EQ(GlobalFloat("_Marker"), 1.0f) << "the bad command does not run";
        EXPECT_EQ(device->propertyBlocks, 0);
        EXPECT_EQ(device->targetSwitches, switches + 2) << "the switch, then the restore";
        EXPECT_EQ(device->GetActiveRenderColorSurface(0), backBuffer) << "the targets before the buffer";
        if (c.message != nullptr)
        {
            EXPECT_EQ(log.Count(c.message), 1);
            // A second buffer with the same name and the same bad command adds no further message.
            Run(writer);
            EXPECT_EQ(log.Count(c.message), 1) << "reported once";
        }
        else
            EXPECT_EQ(RendererLogCapture::Messages().size(), before);
    }
}

TEST_F(CommandBufferTest, TemporariesAndTargetsResolveOrReportAndThePriorTargetsComeBack)
{
    const int32_t tmp = Name("_Tmp");
    RenderSurfaceBase* backBuffer = device->GetBackBufferColorSurface();
    RenderTexture::SetActive(nullptr, 0, -1, 0);

    // A temporary is taken, made the target (the plug-in callback sees it active), then released.
    {
        gActiveInCallback = nullptr;
        CommandStreamWriter writer;
        writer.GetTemporaryRT(tmp, 32, 16);
        writer.SetRenderTarget(CommandStreamWriter::Temporary(tmp));
        writer.IssuePluginEvent(&RecordActiveTarget, 42);
        // Built by hand instead of through Run, because the temporaries have to be examined
        // between Execute and ReleaseTemporaries.
        RenderingCommandBuffer* buffer = new RenderingCommandBuffer(writer.Bytes().data(), writer.Size(), "buf");
        buffer->Execute(GetGlobalShaderState());
        ASSERT_EQ(buffer->GetTemporaries().size(), 1u);
        RenderTexture* taken = buffer->FindTemporary(tmp);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->GetWidth(), 32);
        EXPECT_EQ(gActiveInCallback, taken);
        EXPECT_EQ(gPluginEvent, 42);
        // The callback saw the temporary as the active texture, yet nothing is active now: Execute
        // restored the targets before it returned.
        EXPECT_EQ(RenderTexture::GetActive(), nullptr);
        EXPECT_EQ(device->GetActiveRenderColorSurface(0), backBuffer);
        // The end of Execute does not give the texture back; it stays taken until it is released
        // explicitly.
        EXPECT_EQ(Nuvra::GetRenderBufferManager().GetTakenCount(), 1);
        // Until the camera render ends; then back to the pool.
        buffer->ReleaseTemporaries();
        EXPECT_TRUE(buffer->GetTemporaries().empty());
        EXPECT_EQ(Nuvra::GetRenderBufferManager().GetTakenCount(), 0);
        buffer->Release();
    }

    struct Case
    {
        const char* name;
        void (*write)(CommandStreamWriter&, int32_t);
        const char* message;
    };
    // Each message ends with the role of the target that failed, so a missing blit source and a
    // missing depth buffer can be told apart. Temporaries belong to one buffer, and a texture
    // taken in one case is not found in the next.
    const Case cases[] = {
        {"released earlier in the buffer",
         [](CommandStreamWriter& w, int32_t name) {
             w.GetTemporaryRT(name, 8, 8);
             w.ReleaseTemporaryRT(name);
             w.SetRenderTarget(CommandStreamWriter::Temporary(name));
         },
         "CommandBuffer: temporary render texture _Tmp not found while executing buf (SetRenderTarget)"},
        {"never taken, as a blit source",
         [](CommandStreamWriter& w, int32_t name) {
             w.Blit(CommandStreamWriter::Temporary(name), CommandStreamWriter::Builtin(1));
         },
         "CommandBuffer: temporary render texture _Tmp not found while executing buf (Blit source)"},
        {"an empty loop slot",
         [](CommandStreamWriter& w, int32_t) { w.SetRenderTarget(CommandStreamWriter::Builtin(5)); },
         "CommandBuffer: built-in render texture type 5 not found while executing buf (SetRenderTarget)"},
        {"nine colour targets",
         [](CommandStreamWriter& w, int32_t) {
             w.SetRenderTargets(9, {}, CommandStreamWriter::Builtin(1));
         },
         "CommandBuffer: 9 color buffers are not a valid render target while executing buf (SetRenderTarget)"},
        {"no colour targets",
         [](CommandStreamWriter& w, int32_t) {
             w.SetRenderTargets(0, {}, CommandStreamWriter::Builtin(1));
         },
         "CommandBuffer: 0 color buffers are not a valid render target while executing buf (SetRenderTarget)"},
        {"a released depth temporary",
         [](CommandStreamWriter& w, int32_t name) {
             // The colour target is a built-in one and only the depth is missing, which still
             // rejects the whole switch.
             w.SetRenderTargets(1, {CommandStreamWriter::Builtin(1)}, CommandStreamWriter::Temporary(name));
         },
         "CommandBuffer: temporary render texture _Tmp not found while executing buf (SetRenderTarget depth buffer)"},
    };
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    Nuvra::GetRenderManager().SetCurrentCamera(&camera);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The record of messages already reported outlives the buffers. Clearing it gives each
        // case a fresh start, so an expected message cannot be held back because an earlier run
        // reported it.
        ClearReportedMessages();
        CommandStreamWriter writer;
        c.write(writer, tmp);
        const int switches = device->targetSwitches;
        Run(writer);
        EXPECT_EQ(log.Count(c.message), 1);
        // A target that fails to resolve causes no switch, and with nothing changed there is no
        // restore to count either.
        EXPECT_EQ(device->targetSwitches, switches) << "the target stays as it was";
        EXPECT_EQ(device->GetActiveRenderColorSurface(0), backBuffer);
    }

    // Built-in type 2 on a camera without a target texture: the back buffer, no message; two
    // colour targets of the active texture and a temporary resolve.
    {
        // Needed for the check that nothing is logged: a message reported earlier would otherwise
        // stay silent and hide a failure here.
        ClearReportedMessages();
        const size_t before = RendererLogCapture::Messages().size();
        CommandStreamWriter writer;
        writer.GetTemporaryRT(tmp, 8, 8);
        writer.SetRenderTarget(CommandStreamWriter::Builtin(2));
        // One temporary serves as both colour targets and as the depth, so using the same name
        // repeatedly in a switch is allowed.
        writer.SetRenderTargets(2, {CommandStreamWriter::Temporary(tmp), CommandStreamWriter::Temporary(tmp)},
                                CommandStreamWriter::Temporary(tmp));
        writer.IssuePluginEvent(&RecordActiveTarget, 7);
        const int switches = device->targetSwitches;
        Run(writer);
        EXPECT_EQ(RendererLogCapture::Messages().size(), before);
        // The two SetRenderTarget commands make one switch each, and the restore at the end of the
        // replay makes the third.
        EXPECT_EQ(device->targetSwitches, switches + 3) << "two switches, then the restore";
        EXPECT_NE(gActiveInCallback, nullptr);
        EXPECT_EQ(device->GetActiveRenderColorSurface(0), backBuffer);
    }
}

TEST_F(CommandBufferTest, TemporariesOfOneNameStackAndReleaseTheFirst)
{
    const int32_t tmp = Name("_Tmp");
    CommandStreamWriter writer;
    writer.GetTemporaryRT(tmp, 8, 8);
    writer.GetTemporaryRT(tmp, 16, 16);
    writer.GetTemporaryRT(Name("_Other"), 4, 4);
    // The list holds 8 x 8, 16 x 16 and _Other at this point. Releasing by name takes the first
    // match and fills its slot with the last entry, which leaves _Other and then 16 x 16, so the
    // order of taking is not kept.
    writer.ReleaseTemporaryRT(tmp);
    // Releasing a name that was never taken changes nothing: three were taken and one released, so
    // two remain.
    writer.ReleaseTemporaryRT(Name("_Never"));
    RenderingCommandBuffer* buffer = new RenderingCommandBuffer(writer.Bytes().data(), writer.Size(), "buf");
    buffer->Execute(GetGlobalShaderState());
    // The 8 x 8 one went back; the last entry took its place.
    ASSERT_EQ(buffer->GetTemporaries().size(), 2u);
    EXPECT_EQ(buffer->GetTemporaries()[0].nameID, Name("_Other"));
    EXPECT_EQ(buffer->FindTemporary(tmp)->GetWidth(), 16);
    EXPECT_EQ(Nuvra::GetRenderBufferManager().GetTakenCount(), 2);
    // The global texture of the name is the temporary.
    const Marliq::PropertySheet& sheet = GetGlobalShaderState().GetGlobalProperties();
    // A non-negative index means that the property exists; taking a temporary also publishes it as
    // a global texture under its name.
    EXPECT_GE(sheet.FindTexture(tmp), 0);
    buffer->ReleaseTemporaries();
    EXPECT_EQ(Nuvra::GetRenderBufferManager().GetTakenCount(), 0);
    buffer->Release();
}

TEST_F(CommandBufferTest, EventListsHoldOneReferencePerListAndReplayInOrder)
{
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    Nuvra::CommandBufferEventLists& lists = camera.GetCommandBuffers();
    // With 23 lists the valid events are 0 to 22, so the 23 used below is the first one out of
    // range.
    EXPECT_EQ(lists.GetCount(), 23);
    CommandStreamWriter first;
    Marker(first, 1.0f);
    CommandStreamWriter second;
    Marker(second, 2.0f);
    auto* a = new RenderingCommandBuffer(first.Bytes().data(), first.Size(), "a");
    auto* b = new RenderingCommandBuffer(second.Bytes().data(), second.Size(), "b");
    lists.Add(Nuvra::kCameraEventAfterEverything, *a);
    lists.Add(Nuvra::kCameraEventAfterEverything, *b);
    lists.Add(Nuvra::kCameraEventBeforeSkybox, *a);
    // Ignored without taking a reference, which is why the count of the second buffer stays at 2.
    lists.Add(23, *b);
    // One reference from construction and one for each of the two lists it was added to.
    EXPECT_EQ(a->GetReferenceCount(), 3);
    EXPECT_EQ(b->GetReferenceCount(), 2) << "no list 23";
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventAfterEverything);
    // Both buffers write the same marker, so its final value shows the order: 2 means that the
    // second one ran last. Replayed the other way round it would be 1.
    EXPECT_EQ(GlobalFloat("_Marker"), 2.0f);
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventBeforeSkybox);
    EXPECT_EQ(GlobalFloat("_Marker"), 1.0f);
    // Drops one reference per list entry, so that only the reference from construction remains on
    // each buffer for the two releases below.
    lists.Clear();
    EXPECT_EQ(a->GetReferenceCount(), 1);
    a->Release();
    b->Release();
}
