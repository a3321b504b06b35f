/*
 * Drives a GfxDeviceClient through recording and replaying command lists and compares what reached
 * the real device with the expected log. A recording runs from BeginRecording to EndRecording,
 * which plays the commands once and hands back a ThreadedDisplayList, or null when the recording
 * cannot be replayed. Patches noted beside the commands tell a replay which bytes to overwrite
 * with values from the property sheet given to Call. The tests cover patching by hand and through
 * program parameters, lists called from lists, the nesting limit and recordings that yield no
 * list.
 */
#include "engine/gfx/threaded/ThreadedDisplayList.h"

#include "engine/core/Math/Vector4f.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/shaders/PassPropertySource.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/threaded/ThreadedTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Bare integers serve as property names, so they need only differ from one another. kWorld is put
// in no sheet, which forces its patch onto the default value.
constexpr int32_t kFade = 7001;
constexpr int32_t kOther = 7002;
constexpr int32_t kWorld = 7003;

// With otherFirst, kOther is stored before kFade, so the fade no longer sits at the offset it has
// in a sheet made without it. Setting kOther second would defeat the layout test.
std::unique_ptr<Marliq::PropertySheet> FadeSheet(float fade, bool otherFirst = false)
{
    auto sheet = std::make_unique<Marliq::PropertySheet>(kMemShader);
    if (otherFirst)
        sheet->SetFloat(kOther, 9.0f);
    sheet->SetFloat(kFade, fade);
    return sheet;
}

// Records one LOD-fade command whose value is patched from the sheet's "fade" property and one
// world matrix patched from a property no sheet has.
ThreadedDisplayList* RecordPatchedList(GfxDeviceClient& client, const Marliq::PropertySheet& recordingSheet,
                                       const Marliq::PropertySheet* firstPlay)
{
    // Recording has to be open before the stream and the patch info are fetched, because the
    // offsets below are measured in the stream being recorded.
    EXPECT_TRUE(client.BeginRecording());
    ThreadedStreamBuffer& stream = client.GetCurrentStream();
    GfxPatchInfo& patches = client.GetCurrentContext().patchInfo;
    GfxPatch fade;
    fade.name = kFade;
    fade.sheetOffset = recordingSheet.FindFloat(kFade);
    // Computed before SetLODFade writes its command: the size is then where the command will
    // start, and 4 skips its id. On an empty stream the fade value is therefore patched at byte 4.
    // Taking the size after the call would point past the value.
    fade.dataOffset = stream.GetCurrentSize() + 4;
    client.SetLODFade(0.0f);
    patches.patches[kGfxPatchFloat].push_back(fade);
    Matrix4x4f scaled;
    scaled.SetIdentity();
    // A recorded 5 that must never show up in the log. The replays are expected to log
    // "SetWorldMatrix 1 0", so the missing property has replaced the recorded matrix by identity
    // instead of leaving it alone.
    scaled.GetPtr()[0] = 5.0f;
    GfxPatch world;
    world.name = kWorld;
    world.dataOffset = stream.GetCurrentSize() + 4;
    client.SetWorldMatrix(scaled);
    patches.patches[kGfxPatchMatrix].push_back(world);
    ThreadedDisplayList* list = nullptr;
    // Ending the recording also plays the list once, with firstPlay as its sheet. The caller
    // receives a reference and gives it back with ReleaseDeleting.
    EXPECT_TRUE(client.EndRecording(&list, firstPlay));
    return list;
}

TEST(ThreadedDisplayListTest, RecordedOnceAndReplayedWithEachSheetsValues)
{
    // The same log is expected with a worker thread and in pass-through mode, so patching may not
    // depend on where the commands are executed.
    for (bool threaded : {true, false})
    {
        ClientSetup setup(threaded);
        GfxDeviceClient& client = *setup.client;
        const auto first = FadeSheet(0.25f);
        const auto second = FadeSheet(0.5f);
        // A sheet of another layout holds another property at the recorded offset: the value is
        // found by its name.
        const auto shifted = FadeSheet(0.75f, true);
        ThreadedDisplayList* list = RecordPatchedList(client, *first, first.get());
        ASSERT_NE(list, nullptr);
        list->Call(second.get());
        list->Call(shifted.get());
        list->Call(nullptr);
        // Four plays of two commands: the one made by EndRecording with 0.25, then the three calls
        // with 0.5, 0.75 and no sheet. Without a sheet the fade becomes 0.
        const std::vector<std::string> expected = {
            "SetLODFade 0.25", "SetWorldMatrix 1 0", "SetLODFade 0.5",  "SetWorldMatrix 1 0",
            "SetLODFade 0.75", "SetWorldMatrix 1 0", "SetLODFade 0", "SetWorldMatrix 1 0"};
        std::vector<std::string> calls = setup.Calls();
        EXPECT_EQ(calls, expected) << threaded;
        list->ReleaseDeleting();
    }
}

TEST(ThreadedDisplayListTest, AListWithoutPatchesIsCalledWithItsReferenceOnly)
{
    ClientSetup setup(false);
    GfxDeviceClient& client = *setup.client;
    ASSERT_TRUE(client.BeginRecording());
    client.SetViewport(RectInt{1, 2, 3, 4});
    ThreadedDisplayList* inner = nullptr;
    ASSERT_TRUE(client.EndRecording(&inner, nullptr));
    ASSERT_TRUE(client.BeginRecording());
    ThreadedStreamBuffer& stream = client.GetCurrentStream();
    inner->Call(nullptr);
    // On a 64-bit build this is 4 bytes of id, 4 of padding and 8 of pointer. No patch data
    // follows, as the list has none. The size also shows that Call, made while recording, writes a
    // reference and does not copy the commands of the inner list.
    EXPECT_EQ(stream.GetCurrentSize(), 16u) << "the id, padding and the list's address";
    ThreadedDisplayList* outer = nullptr;
    ASSERT_TRUE(client.EndRecording(&outer, nullptr));
    outer->Call(nullptr);
    // One viewport comes from ending the inner recording, one from ending the outer recording and
    // one from the explicit call of the outer list. Calling the inner list while recording adds
    // none.
    EXPECT_EQ(setup.Calls(), (std::vector<std::string>(3, "SetViewport 1 2 3 4")));
    EXPECT_EQ(client.GetWorker()->GetDepth(), 0);
    outer->ReleaseDeleting();
    // The remaining reference is the one this test holds. A larger count would mean that the outer
    // list, or one of its plays, had kept one.
    EXPECT_EQ(inner->GetRefCount(), 1) << "each play of the outer list returned its reference";
    inner->ReleaseDeleting();
}

TEST(ThreadedDisplayListTest, NestingDeeperThanFourIsRefused)
{
    ClientSetup setup(false);
    GfxDeviceClient& client = *setup.client;
    ConsoleCapture capture;
    ThreadedDisplayList* lists[5] = {};
    ASSERT_TRUE(client.BeginRecording());
    client.SetViewport(RectInt{0, 0, 1, 1});
    ASSERT_TRUE(client.EndRecording(&lists[0], nullptr));
    // Each list holds just a call of the one before, so playing lists[i] goes i + 1 levels deep.
    // lists[3] reaches four levels and still sets the viewport; lists[4] would need a fifth, so
    // its innermost call is refused and no viewport is logged. That gives four viewports from five
    // recordings.
    for (int i = 1; i < 5; ++i)
    {
        ASSERT_TRUE(client.BeginRecording());
        lists[i - 1]->Call(nullptr);
        ASSERT_TRUE(client.EndRecording(&lists[i], nullptr));
    }
    // Each list played once when recorded; the fifth level of the last one is refused.
    EXPECT_EQ(setup.real->Count("SetViewport"), 4);
    int refusals = 0;
    // Matching lines are counted instead of the whole capture, so unrelated console output does
    // not disturb the result.
    for (const CapturedConsoleLine& line : capture.lines)
        refusals += line.text.find("Display lists nest too deeply") != std::string::npos ? 1 : 0;
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(client.GetWorker()->GetDepth(), 0);
    // Outer lists go first, since each refers to the list before it.
    for (int i = 4; i >= 0; --i)
        lists[i]->ReleaseDeleting();
}

TEST(ThreadedDisplayListTest, ARecordingThatUploadsATextureDrawsOnceAndGivesNoList)
{
    ClientSetup setup(true);
    GfxDeviceClient& client = *setup.client;
    const uint8_t texel[4] = {1, 2, 3, 4};
    ASSERT_TRUE(client.BeginRecording());
    client.UploadTexture2D(3, 2, texel, 4, 4, 1, 1, 1, 0, 0);
    // A non-null start value, never dereferenced, proves that EndRecording itself writes null when
    // it refuses; a null start would pass even if the pointer were left untouched.
    ThreadedDisplayList* list = reinterpret_cast<ThreadedDisplayList*>(&client);
    EXPECT_FALSE(client.EndRecording(&list, nullptr));
    EXPECT_EQ(list, nullptr);
    // Called for its wait, not its result: the worker must have caught up before the uploads are
    // counted.
    setup.Calls();
    EXPECT_EQ(setup.real->Count("UploadTexture2D 3"), 1);
}
// What the real device sees when a pass binds a program whose values are written from `sheet`.
std::string BoundValues(GpuProgramParameters& params, const Marliq::PropertySheet* sheet)
{
    // Zero-filled here and in BindRecorded, so bytes that no parameter writes compare equal on
    // both sides.
    std::vector<uint8_t> block(static_cast<size_t>(params.GetValuesSize()), 0);
    Marliq::PassPropertySource source(sheet);
    params.WriteParameterValues(source, block.data(), block.data(), nullptr, nullptr);
    // The text has to match the line the recording device logs for a bind, with the block's bytes
    // appended in decimal.
    std::string line = "SetShaders 1";
    for (const uint8_t byte : block)
        line += " " + std::to_string(byte);
    return line;
}

// Binds the program the way a pass does while a list is recorded: values written from the sheet
// with their sources noted.
void BindRecorded(GfxDevice& device, GpuProgram& program, GpuProgramParameters& params,
                  const Marliq::PropertySheet* sheet)
{
    // Block and patch list are locals that end with this function, while the list is replayed
    // later. The device therefore has to take what it needs from them before SetShadersRecorded
    // returns.
    std::vector<uint8_t> block(static_cast<size_t>(params.GetValuesSize()), 0);
    Marliq::PassPropertySource source(sheet);
    GpuProgramPatchList patches;
    bool missingTexture = false;
    params.WriteParameterValues(source, block.data(), block.data(), &patches, &missingTexture);
    GfxPassPrograms programs = {};
    programs.programs[1] = &program;
    programs.parameters[1] = &params;
    // The program, its parameters, its block and its patches must share slot 1. The other entries
    // are null, which leaves those slots without a program.
    const void* blocks[kGfxProgramSlotCount] = {nullptr, block.data()};
    const GpuProgramPatchList* patchLists[kGfxProgramSlotCount] = {nullptr, &patches};
    device.AsThreadableDevice()->SetShadersRecorded(programs, blocks, patchLists, missingTexture);
}

TEST(ThreadedDisplayListTest, ProgramValuesBoundWhileRecordingAreFetchedAgainAtEachReplay)
{
    // Parameters are declared by text and sheets are filled by id, so the ids must come from the
    // same name table for the two to meet.
    const int32_t fadeName = ShaderPropertyName::NameToID("_ListFade");
    const int32_t tintName = ShaderPropertyName::NameToID("_ListTint");
    const int32_t spinName = ShaderPropertyName::NameToID("_ListSpin");
    GpuProgram program;
    GpuProgramParameters params;
    params.AddValueParameter(0, 0, 1, "_ListFade", -1, nullptr);
    params.AddValueParameter(1, 0, 4, "_ListTint", -1, nullptr);
    params.AddMatrixParameter(2, 0, "_ListSpin", 4, 4, -1, nullptr);

    auto sheetOf = [&](float fade, float tint, bool withSpin, bool otherLayout) {
        auto sheet = std::make_unique<Marliq::PropertySheet>(kMemShader);
        if (otherLayout)
            sheet->SetFloat(kOther, 9.0f);
        sheet->SetFloat(fadeName, fade);
        sheet->SetVector(tintName, Vector4f(tint, 0.5f, 0.25f, 1.0f));
        if (withSpin)
        {
            // Deliberately not symmetric: the opposite signs and the 3, 4, 5 make a transposed
            // matrix produce different bytes.
            float spin[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};
            sheet->SetMatrix(spinName, spin);
        }
        return sheet;
    };
    // Recorded from a sheet without the matrix; replayed with the matrix present, with a sheet
    // of another layout, and with no sheet at all (every value its default).
    const auto recording = sheetOf(0.25f, 2.0f, false, false);
    const auto withSpin = sheetOf(0.5f, 3.0f, true, false);
    const auto shifted = sheetOf(0.75f, 4.0f, false, true);
    for (bool threaded : {true, false})
    {
        ClientSetup setup(threaded);
        GfxDeviceClient& client = *setup.client;
        ASSERT_TRUE(client.BeginRecording());
        BindRecorded(client, program, params, recording.get());
        // One entry although two non-matrix values are bound: the fade is noted as a float, and
        // the four-component tint is not in that list.
        EXPECT_EQ(client.GetCurrentContext().patchInfo.patches[kGfxPatchFloat].size(), 1u);
        // The recording sheet lacks the matrix, yet a patch is still noted, with -1 for "not found
        // at recording". Without that entry the replay with withSpin could not bring the matrix
        // in.
        EXPECT_EQ(client.GetCurrentContext().patchInfo.patches[kGfxPatchMatrix][0].sheetOffset, -1);
        ThreadedDisplayList* list = nullptr;
        ASSERT_TRUE(client.EndRecording(&list, recording.get()));
        list->Call(withSpin.get());
        list->Call(shifted.get());
        list->Call(nullptr);
        // The expectation comes from writing the parameters directly from each sheet, so a replay
        // must equal a fresh bind byte for byte. The first entry is the play made by EndRecording.
        const std::vector<std::string> expected = {
            BoundValues(params, recording.get()), BoundValues(params, withSpin.get()),
            BoundValues(params, shifted.get()), BoundValues(params, nullptr)};
        EXPECT_EQ(setup.Calls(), expected) << threaded;
        list->ReleaseDeleting();
    }
}

TEST(ThreadedDisplayListTest, ATextureFoundNowhereWhileRecordingGivesNoList)
{
    GpuProgram program;
    GpuProgramParameters params;
    params.AddTextureParameter(0, 0, "_ListMissingTex", 2, nullptr);
    ClientSetup setup(false);
    GfxDeviceClient& client = *setup.client;
    ASSERT_TRUE(client.BeginRecording());
    // With no sheet the texture lookup fails and sets missingTexture, which is passed on with the
    // bind. That makes EndRecording refuse a list, though the bind itself still reaches the device
    // once.
    BindRecorded(client, program, params, nullptr);
    ThreadedDisplayList* list = nullptr;
    EXPECT_FALSE(client.EndRecording(&list, nullptr));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(setup.Calls().size(), 1u) << "drawn once all the same";
}
} // namespace
