// Linking: the materials that asked for it are packed into one assembly in one run (several
// packages, one handle shared by all), after each output's format and channel mapping has been
// declared (ShuffleOutputs). Runs on the procedural system's thread, on snapshots only.
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"

#include <cmath>

namespace Nuvra
{
namespace
{
using namespace ProceduralKit;

// OnUIDChanged is given no context pointer, so this names the material being packed. It is
// meaningful only on the linking thread and is null outside the packing loop, when notifications
// are ignored.
ProceduralMaterialData* g_CurrentLinkSnapshot = nullptr;

constexpr int kTexFormatRGBA32Value = 4;

// Records UIDs the linker renames: kind 0 for outputs, kind 1 for inputs. The search compares the
// package values, which stay fixed, and writes the linked ones, so a package UID can be matched
// again on a later push.
void OnUIDChanged(int kind, uint32_t oldValue, uint32_t newValue)
{
    ProceduralMaterialData* snapshot = g_CurrentLinkSnapshot;
    if (snapshot == nullptr)
        return;
    if (kind == 0)
    {
        for (SubstanceOutput& output : snapshot->outputs)
        {
            if (SubstanceOutput::PackageHalf(output.substanceTextureUID) == oldValue)
                SubstanceOutput::SetLinkedHalf(output.substanceTextureUID, newValue);
            if (SubstanceOutput::PackageHalf(output.alphaSourceUID) == oldValue)
                SubstanceOutput::SetLinkedHalf(output.alphaSourceUID, newValue);
        }
    }
    else if (kind == 1)
    {
        for (SubstanceInput& input : snapshot->inputs)
            if (input.internalIdentifier == oldValue)
            {
                input.linkedIdentifier = newValue;
                break;
            }
    }
}

void MarkBroken(std::vector<ProceduralMaterialData*>& snapshots)
{
    for (ProceduralMaterialData* snapshot : snapshots)
        snapshot->flags |= kProceduralBroken;
}


// Learns the inputs' package identifiers from a link of the package alone. False when the link
// fails; a kit handle that cannot be made only skips the learning.
bool LearnIdentifiers(ProceduralMaterialData& snapshot)
{
    // Uses a linker of its own without the UID callback, so this trial link cannot alter the
    // linked UIDs of the snapshot being packed.
    LinkerContext* context = nullptr;
    LinkerHandle* linker = nullptr;
    bool ok = substanceLinkerContextInit(&context, kLinkerVersion, kLinkerTarget) == kOK &&
              substanceLinkerHandleInit(&linker, context) == kOK;
    const std::vector<uint8_t>& package = snapshot.GetArchiveData()->packageData;
    const void* assembly = nullptr;
    size_t size = 0;
    ok = ok && substanceLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()) == kOK;
    // The link needs one declared output: the snapshot's first, by its package UID.
    ok = ok && !snapshot.outputs.empty();
    if (ok)
    {
        // Each channel maps to itself: the values 0 and 1 keep a channel as it is, 1 and 0 invert
        // it, as in ShuffleOutputs.
        ChannelMapping mapping{};
        const uint32_t u = SubstanceOutput::PackageHalf(snapshot.outputs[0].substanceTextureUID);
        for (uint32_t c = 0; c < 4; ++c)
            mapping.channels[c] = {u, c, 0.0f, 1.0f};
        uint32_t uid = 0;
        ok = substanceLinkerHandleConnectOutputs(linker, kOutputRGBA8, 1, 2, &mapping, &uid) == kOK &&
             substanceLinkerHandleSelectOutputs(linker, 1, uid) == kOK &&
             substanceLinkerHandleLink(linker, &assembly, &size) == kOK;
    }
    if (ok)
    {
        Handle* kitHandle = nullptr;
        SubstanceSystem* system = GetSubstanceSystem();
        if (system != nullptr && substanceHandleInit(&kitHandle, system->GetKitContext(), assembly, size) == kOK)
        {
            // internalIndex has to be the position in the package alone here; PackSubstances later
            // replaces it with the position in the shared assembly.
            for (SubstanceInput& input : snapshot.inputs)
            {
                InputDesc desc{};
                if (substanceHandleGetInputDesc(kitHandle, input.internalIndex, &desc) == kOK)
                    input.internalIdentifier = desc.identifier;
            }
            substanceHandleRelease(kitHandle);
        }
    }
    if (linker != nullptr)
        substanceLinkerHandleRelease(linker);
    if (context != nullptr)
        substanceLinkerContextRelease(context);
    return ok;
}

int ShuffleOutputs(LinkerHandle* linker, std::vector<SubstanceOutput>& outputs, std::vector<SubstanceInput>& inputs)
{
    for (SubstanceOutput& output : outputs)
    {
        // The UID from before the connection is kept because the final selection in PackSubstances
        // asks for it, while the linked half is overwritten with the connected UID below.
        const uint32_t u = SubstanceOutput::LinkedHalf(output.substanceTextureUID);
        output.preLinkUID = u;
        ChannelMapping mapping{};
        // Usage 3 takes the first three channels from source channel 1, inverted, and the fourth
        // from channel 0.
        if (output.usage == 3)
        {
            mapping.levelsUsed = 1;
            for (int c = 0; c < 3; ++c)
                mapping.channels[c] = {u, 1, 1.0f, 0.0f};
            mapping.channels[3] = {u, 0, 0.0f, 1.0f};
        }
        else if (output.usage == 4)
        {
            mapping.levelsUsed = 1;
            mapping.channels[0] = {u, 0, 0.0f, 1.0f};
            mapping.channels[1] = {u, 1, 1.0f, 0.0f};
            mapping.channels[2] = {u, 2, 0.0f, 1.0f};
            mapping.channels[3] = {u, 3, 0.0f, 1.0f};
        }
        else
        {
            // The fourth channel comes from the alpha source if one is set and linked, otherwise
            // from the output itself. For output 5 with a grayscale, inverted source 7 it becomes
            // {7, 0, 1, 0}: channel 0 of 7, inverted.
            const uint32_t alphaLinked = SubstanceOutput::LinkedHalf(output.alphaSourceUID);
            const uint32_t a = output.alphaSource != 0 && alphaLinked != 0 ? alphaLinked : u;
            const uint32_t c = output.alphaSourceIsGrayscale ? 0 : 3;
            const bool inverted = output.alphaSourceIsInverted;
            mapping.levelsUsed = inverted ? 1 : 0;
            for (uint32_t k = 0; k < 3; ++k)
                mapping.channels[k] = {u, k, 0.0f, 1.0f};
            mapping.channels[3] = {a, c, inverted ? 1.0f : 0.0f, inverted ? 0.0f : 1.0f};
        }
        // Of the formats GetProceduralTextureFormat returns, 4 goes out as RGBA8, 32 and 33 as
        // PVRTC4.
        const int format = output.chosenFormat == kTexFormatRGBA32Value ? kOutputRGBA8 : kOutputPVRTC4;
        uint32_t uid = 0;
        const int result = substanceLinkerHandleConnectOutputs(linker, format, output.mipmaps, 2, &mapping, &uid);
        if (result != kOK)
            return result;
        // From here on the linked half is the connected UID, which SelectOutputs pushes to the
        // kit.
        SubstanceOutput::SetLinkedHalf(output.substanceTextureUID, uid);
        // An input that changes the alpha source also changes this output. Without the added UID,
        // ApplyInputs would not report the output as altered when only its alpha changes. The set
        // makes repeated linking harmless.
        if (output.alphaSource != 0)
        {
            const uint32_t alphaPackage = SubstanceOutput::PackageHalf(output.alphaSourceUID);
            const uint32_t own = SubstanceOutput::PackageHalf(output.substanceTextureUID);
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(alphaPackage) != 0)
                    input.alteredTexturesUID.insert(own);
        }
    }
    return kOK;
}
} // namespace

// Failures of a single material mark only that snapshot broken and drop it; failures of the shared
// linker, link or kit handle mark all that are still taking part. Each surviving snapshot leaves
// with the new handle.
void PackSubstances(std::vector<ProceduralMaterialData*>& snapshots)
{
    if (snapshots.empty())
        return;
    SubstanceSystem* system = GetSubstanceSystem();
    LinkerContext* context = nullptr;
    LinkerHandle* linker = nullptr;
    if (system == nullptr || substanceLinkerContextInit(&context, kLinkerVersion, kLinkerTarget) != kOK ||
        substanceLinkerContextSetCallback(context, kCallbackUIDChanged, reinterpret_cast<AnyCallback>(&OnUIDChanged)) !=
            kOK ||
        substanceLinkerHandleInit(&linker, context) != kOK)
    {
        NUVRA_ERROR_MSG("Failed to initialize substance linker");
        MarkBroken(snapshots);
        if (context != nullptr)
            substanceLinkerContextRelease(context);
        return;
    }
    auto releaseLinker = [&]() {
        if (linker != nullptr)
            substanceLinkerHandleRelease(linker);
        if (context != nullptr)
            substanceLinkerContextRelease(context);
        linker = nullptr;
        context = nullptr;
    };
    // These marks live in archive data that outlasts the run, while the pushes belong to this
    // linker. They are cleared on each way out after packing, or the next run would skip a push it
    // needs.
    auto resetPushed = [&]() {
        for (ProceduralMaterialData* snapshot : snapshots)
            if (SubstanceArchiveData* archive = snapshot->GetArchiveData())
            {
                archive->pushed = false;
                archive->pushedPrototypes.clear();
            }
    };

    std::vector<ProceduralMaterialData*> toLink;
    for (ProceduralMaterialData* snapshot : snapshots)
    {
        if (snapshot->IsBroken() || snapshot->loadingBehavior == 3)
            continue;
        SubstanceArchiveData* archive = snapshot->GetArchiveData();
        if (archive == nullptr)
        {
            NUVRA_ERROR_OBJ("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", snapshot->owner);
            snapshot->flags |= kProceduralBroken;
            continue;
        }
        g_CurrentLinkSnapshot = snapshot;
        // Linked UIDs start equal to the package ones, undoing an earlier link. This comes before
        // the push, since the callback writes renamed UIDs over them.
        for (SubstanceOutput& output : snapshot->outputs)
            SubstanceOutput::SetLinkedHalf(output.substanceTextureUID,
                                           SubstanceOutput::PackageHalf(output.substanceTextureUID));
        // The first input stands for all of them; a snapshot whose identifiers are known skips the
        // extra link.
        if (!snapshot->inputs.empty() && snapshot->inputs[0].internalIdentifier == 0)
        {
            if (!LearnIdentifiers(*snapshot))
            {
                NUVRA_ERROR_OBJ("Failed to initialize substance linker", snapshot->owner);
                snapshot->flags |= kProceduralBroken;
                continue;
            }
        }
        for (SubstanceInput& input : snapshot->inputs)
            input.linkedIdentifier = input.internalIdentifier;
        for (SubstanceOutput& output : snapshot->outputs)
            SubstanceOutput::SetLinkedHalf(output.alphaSourceUID, SubstanceOutput::PackageHalf(output.alphaSourceUID));
        // One push serves different prototypes of an archive, but a second material of the same
        // prototype needs its own copy. For prototypes A, B, A the package is pushed for the first
        // A, not for B, and again for the second A.
        if (!archive->pushed || archive->pushedPrototypes.count(snapshot->prototypeName) != 0)
        {
            if (substanceLinkerHandlePushAssemblyMemory(linker, archive->packageData.data(),
                                                        archive->packageData.size()) != kOK)
            {
                NUVRA_ERROR_OBJ("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", snapshot->owner);
                snapshot->flags |= kProceduralBroken;
                continue;
            }
            archive->pushed = true;
        }
        archive->pushedPrototypes.insert(snapshot->prototypeName);
        const int shuffled = ShuffleOutputs(linker, snapshot->outputs, snapshot->inputs);
        if (shuffled != kOK)
        {
            NUVRA_ERROR_OBJ(Format("Failed to pack substance (ShuffleOutputs, %d)", shuffled).c_str(), snapshot->owner);
            snapshot->flags |= kProceduralBroken;
            continue;
        }
        if ((snapshot->flags & kProceduralFixedSizeAndSeed) != 0)
        {
            for (SubstanceInput& input : snapshot->inputs)
            {
                if (!IsSubstanceLinkTimeInput(input.name))
                    continue;
                int32_t value[4];
                for (int k = 0; k < 4; ++k)
                {
                    // Non-finite values and magnitudes from 2147483520 up become 0, since casting
                    // them to int32_t may be undefined.
                    const float v = input.value.scalar[k];
                    value[k] = std::isfinite(v) && std::fabs(v) < 2147483520.0f ? int32_t(v) : 0;
                }
                if (substanceLinkerHandleSetConstantInput(linker, input.linkedIdentifier, value) != kOK)
                    break;
            }
        }
        toLink.push_back(snapshot);
    }
    g_CurrentLinkSnapshot = nullptr;

    if (!toLink.empty() && substanceLinkerHandleSelectOutputs(linker, 2, 0) != kOK)
    {
        NUVRA_ERROR_MSG("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        MarkBroken(toLink);
        toLink.clear();
    }
    // Runs backwards so that erasing an entry shifts only those already visited. With three
    // entries, erasing index 1 moves index 2 down and the loop goes on with 0.
    for (size_t k = toLink.size(); k-- > 0;)
    {
        ProceduralMaterialData* snapshot = toLink[k];
        for (const SubstanceOutput& output : snapshot->outputs)
        {
            const int code = substanceLinkerHandleSelectOutputs(linker, 1, output.preLinkUID);
            if (code != kOK)
            {
                NUVRA_ERROR_OBJ(Format("Failed to pack substance (Substance_Linker_Select_Select, %d)", code).c_str(),
                                snapshot->owner);
                snapshot->flags |= kProceduralBroken;
                toLink.erase(toLink.begin() + std::ptrdiff_t(k));
                break;
            }
        }
    }
    if (toLink.empty())
    {
        resetPushed();
        releaseLinker();
        return;
    }

    auto* handle = new SubstanceHandle();
    ProceduralMaterialData& first = *toLink.front();
    SubstanceArchiveData* firstArchive = first.GetArchiveData();
    // Linked data is stored under one prototype name, so it is kept only when the assembly holds a
    // single material.
    const bool keep = toLink.size() == 1 && (first.flags & kProceduralKeepLinkedData) != 0;
    // The stored assembly replaces only the link; the packing above still had to run because it
    // sets the linked UIDs.
    if (keep && firstArchive->HasLinkedData(first.prototypeName))
    {
        const std::vector<uint8_t>* stored = firstArchive->GetLinkedData(first.prototypeName);
        // The handle points into the archive's stored bytes without copying them, so they must
        // stay in place as long as the handle uses them.
        handle->linkedData = stored->data();
        handle->linkedSize = stored->size();
    }
    else
    {
        const void* assembly = nullptr;
        size_t size = 0;
        if (substanceLinkerHandleLink(linker, &assembly, &size) != kOK)
        {
            NUVRA_ERROR_OBJ("Failed to pack substances (substanceLinkerHandleLink)", first.owner);
            MarkBroken(toLink);
            handle->Release();
            resetPushed();
            releaseLinker();
            return;
        }
        if (keep && firstArchive->SaveLinkedData(first.prototypeName, assembly, size))
        {
            const std::vector<uint8_t>* stored = firstArchive->GetLinkedData(first.prototypeName);
            handle->linkedData = stored->data();
            handle->linkedSize = stored->size();
        }
        else
        {
            if (keep)
                ReportEngineMessage(Format("Failed to save SBSBIN data for material %s", first.prototypeName.c_str())
                                        .c_str(),
                                    0, "", __LINE__, 512);
            handle->CopyLinkedData(assembly, size);
        }
    }
    // The linker can go only now that its assembly has been stored or copied.
    resetPushed();
    releaseLinker();

    if (substanceHandleInit(&handle->kitHandle, system->GetKitContext(), handle->linkedData, handle->linkedSize) != kOK)
    {
        NUVRA_ERROR_OBJ("Failed to pack substances (substanceHandleInit)", first.owner);
        MarkBroken(toLink);
        // Cleared so that the release does not meet whatever the failed call left here.
        handle->kitHandle = nullptr;
        handle->Release();
        return;
    }
    for (ProceduralMaterialData* snapshot : toLink)
    {
        bool failed = false;
        for (SubstanceInput& input : snapshot->inputs)
        {
            // Positions in the shared assembly can differ from those in the package, so each input
            // is found again by its linked identifier. The value 0xFFFFFFFF marks one not found.
            input.internalIndex = 0xFFFFFFFFu;
            InputDesc desc{};
            for (uint32_t index = 0; substanceHandleGetInputDesc(handle->kitHandle, index, &desc) == kOK; ++index)
                if (desc.identifier == input.linkedIdentifier)
                {
                    input.internalIndex = index;
                    break;
                }
            // An input fixed as a constant may be absent from the assembly. It then keeps
            // 0xFFFFFFFF, which is never pushed because ApplyInputs skips such inputs.
            if (input.internalIndex == 0xFFFFFFFFu &&
                !((snapshot->flags & kProceduralFixedSizeAndSeed) != 0 && IsSubstanceLinkTimeInput(input.name)))
                failed = true;
        }
        // Only this snapshot is dropped; the others still share the handle.
        if (failed)
        {
            NUVRA_ERROR_OBJ("Failed to pack substances (SubstanceInputDesc)", snapshot->owner);
            snapshot->flags |= kProceduralBroken;
            continue;
        }
        if ((snapshot->flags & kProceduralKeepLinkedData) != 0)
            handle->archiveOwned = true;
        // Counts one per material that gets the handle, matching the kProceduralNewlyLinked flags:
        // three linked materials raise it by 3.
        handle->awaitingFirstResults.fetch_add(1);
        snapshot->flags |= kProceduralNewlyLinked;
        snapshot->SetHandle(handle);
    }
    // A handle the archive owns keeps its data with the archive; the handle must not free it.
    handle->Release();
}
} // namespace Nuvra
