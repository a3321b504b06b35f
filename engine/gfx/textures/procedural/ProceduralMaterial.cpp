/*
 * Keeps a procedural material's inputs, outputs and link to its package in m_Data and hands the
 * work to the SubstanceSystem. Loading fills the outputs from the textures and can queue a first
 * generation; later, SetInputByName changes values and RebuildTextures queues the next one.
 * UpdateFromSnapshot takes a snapshot's state back while keeping the material's own input values.
 * A clone shares its source's textures until its first rebuild gives it copies. InitializeClass
 * has to run first, because without a system nothing is queued.
 */
#include "engine/gfx/textures/procedural/ProceduralMaterial.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/gfx/textures/procedural/ProceduralTexture.h"
#include "engine/gfx/textures/procedural/SubstanceArchive.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"

#include <cmath>
#include <cstring>

namespace Nuvra
{
namespace
{
ProceduralTexture* ResolveProceduralTexture(int32_t instanceID)
{
    return dynamic_cast<ProceduralTexture*>(PPtrBase::Dereference(instanceID));
}

float Truncate(float v)
{
    return std::trunc(v);
}

} // namespace

ProceduralMaterial::ProceduralMaterial(MemLabel label, ObjectCreationMode mode) : Material(label, mode) {}

ProceduralMaterial::~ProceduralMaterial() = default;

// The order matters: the owner id and the outputs are in place before a generation is queued, and
// ResolveAlphaSources searches the outputs that UpdateOutputs has just filled. Loading behaviours
// 0, 3 and 5 queue nothing here.
void ProceduralMaterial::OnAfterLoad(int mode)
{
    Material::OnAfterLoad(mode);
    m_Data.owner = GetInstanceID();
    UpdateOutputs();
    ResolveAlphaSources();
    SubstanceSystem* system = GetSubstanceSystem();
    const int behavior = m_Data.loadingBehavior;
    if (system != nullptr && (behavior == 1 || behavior == 2 || behavior == 4))
    {
        m_PendingGenerations = 1;
        system->QueueGeneration(*this, false);
    }
    if (system != nullptr)
        system->RegisterAnimated(*this);
}

void ProceduralMaterial::CleanupBeforeDestroy()
{
    Material::CleanupBeforeDestroy();
    ReleaseHandle();
}

// Rebuilds the parts of m_Data that come from other objects: archive data, source images and
// outputs. It stops at the first thing it cannot do without and marks the material broken; it does
// not clear that mark itself.
void ProceduralMaterial::UpdateOutputs()
{
    if (m_Textures.empty())
    {
        m_Data.flags |= kProceduralBroken;
        return;
    }
    auto* archive = dynamic_cast<SubstanceArchive*>(PPtrBase::Dereference(m_SubstancePackage.GetInstanceID()));
    if (archive == nullptr)
    {
        m_SubstancePackage.SetInstanceID(0);
        // Behaviour 3 goes on without a package, since ReloadAll restores its textures without
        // generating; the others need the archive to generate from.
        if (m_Data.loadingBehavior != 3)
        {
            m_Data.flags |= kProceduralBroken;
            return;
        }
    }
    else
        m_Data.SetArchiveData(archive->GetData());

    // The n-th input of internal type 5 uses the n-th entry of inputImages. With inputs of types
    // 0, 5, 0, 5, the second and fourth get entries 0 and 1, so imageIndex advances even when the
    // texture is missing and its source becomes 0.
    size_t imageIndex = 0;
    for (SubstanceInput& input : m_Data.inputs)
    {
        if (input.internalType != 5)
            continue;
        Object* texture = PPtrBase::Dereference(input.value.texture.GetInstanceID());
        int32_t source = 0;
        if (texture == nullptr)
            input.value.texture.SetInstanceID(0);
        else
            source = texture->GetInstanceID();
        if (imageIndex < m_Data.inputImages.size())
            m_Data.inputImages[imageIndex].sourceTexture = source;
        else
        {
            m_Data.inputImages.emplace_back();
            m_Data.inputImages.back().sourceTexture = source;
        }
        ++imageIndex;
    }

    m_Data.outputs.resize(m_Textures.size());
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        ProceduralTexture* texture = ResolveProceduralTexture(m_Textures[i]);
        if (texture == nullptr)
        {
            m_Textures[i] = 0;
            m_Data.outputs[i] = SubstanceOutput();
            m_Data.flags |= kProceduralBroken;
            return;
        }
        m_Data.outputs[i] = texture->GetOutput();
        // An uploaded width of 0 means the texture has no uploaded size yet.
        m_Data.outputs[i].hasSize = texture->GetUploadedParameters().width != 0;
        m_Data.outputs[i].usage = texture->GetLightmapFormat();
        // A texture keeps the material it already has, so a clone that shares textures does not
        // take them from its source.
        if (texture->GetMaterial() == nullptr)
            texture->SetMaterial(this);
    }
}

// Turns an alpha source given as an output type into the UID of the first output of that type.
// Outputs with a UID already set are left alone, so a repeated call changes nothing for them; a
// type that no output has leaves the UID at 0.
void ProceduralMaterial::ResolveAlphaSources()
{
    for (SubstanceOutput& output : m_Data.outputs)
    {
        if (output.alphaSource == 0 || SubstanceOutput::PackageHalf(output.alphaSourceUID) != 0)
            continue;
        for (const SubstanceOutput& other : m_Data.outputs)
            if (other.type == output.alphaSource)
            {
                SubstanceOutput::SetPackageHalf(output.alphaSourceUID,
                                                SubstanceOutput::PackageHalf(other.substanceTextureUID));
                break;
            }
    }
}

// A clone that still shares its source's textures must not generate into them, so its first
// rebuild goes to CreateOwnTextures, which queues a link instead of a generation.
void ProceduralMaterial::RebuildTextures()
{
    ++m_PendingGenerations;
    if ((m_Data.flags & kProceduralCloneSharedTextures) != 0)
    {
        CreateOwnTextures();
        return;
    }
    if (m_Data.loadingBehavior == 3 && IsWorldPlaying())
        return;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueGeneration(*this, false);
}

void ProceduralMaterial::CreateOwnTextures()
{
    // Cleared first, so the next RebuildTextures queues a generation rather than copying the
    // textures again.
    m_Data.flags &= ~uint32_t(kProceduralCloneSharedTextures);
    if (m_Data.loadingBehavior == 3 && IsWorldPlaying())
        return;
    for (int32_t& id : m_Textures)
    {
        ProceduralTexture* source = ResolveProceduralTexture(id);
        ProceduralTexture* own = source != nullptr ? ProceduralTexture::CreateForOutput(*source, *this) : nullptr;
        id = own != nullptr ? own->GetInstanceID() : 0;
    }
    for (SubstanceInput& input : m_Data.inputs)
        input.flags |= kInputPushNext;
    // The ids now name the copies, so the outputs have to be read again before the link is queued.
    UpdateOutputs();
    // OnAfterLoad queues no generation for these two behaviours, so the flag requests one once the
    // link is made.
    if (m_Data.loadingBehavior == 0 || m_Data.loadingBehavior == 5)
        m_Data.flags |= kProceduralGenerateAfterLink;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueLink(*this);
}

void ProceduralMaterial::SetTime(float t)
{
    if (m_AnimationUpdateRate < 1)
        return;
    // The rate is in milliseconds and the time in seconds. With a rate of 40 and a last time of
    // 2.0, 2.03 does nothing and 2.05 rebuilds; a time before 2.0, as after a restart of the
    // clock, rebuilds at once.
    if (t < m_LastTime || t > m_LastTime + float(m_AnimationUpdateRate) / 1000.0f)
    {
        m_LastTime = t;
        const float value[4] = {t, 0, 0, 0};
        SetInputByName("$time", value);
        RebuildTextures();
    }
}

// The pointer leads into m_Data.inputs, so it must not be kept across a change of that vector,
// such as UpdateFromSnapshot makes.
SubstanceInput* ProceduralMaterial::FindInput(const char* name)
{
    for (SubstanceInput& input : m_Data.inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

// An unknown name is ignored. With a system the change goes through it; without one it is stored
// directly, unless the material is broken.
void ProceduralMaterial::SetInputByName(const char* name, const float value[4])
{
    SubstanceInput* input = FindInput(name);
    if (input == nullptr)
        return;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->SetInputValue(*this, *input, value, 0);
    else if (!m_Data.IsBroken())
        SetInputValue(*input, value, 0);
}

// Brings the value into the input's range, stores it if it differs and records what the change
// makes invalid. It queues no generation; the caller follows with RebuildTextures, as SetTime
// does.
void ProceduralMaterial::SetInputValue(SubstanceInput& input, const float given[4], int32_t textureID)
{
    float value[4];
    std::memcpy(value, given, sizeof(value));
    const int n = SubstanceComponentCount(input.internalType);
    const bool integer = IsSubstanceIntegerType(input.internalType);
    // A value whose integer part is not listed falls back to the first item: with items 1, 2 and
    // 4, a given 3 becomes 1.
    if (input.type == 7 && !input.enumValues.empty())
    {
        const int32_t v = int32_t(Truncate(value[0]));
        const bool listed = std::any_of(input.enumValues.begin(), input.enumValues.end(),
                                        [&](const SubstanceEnumItem& item) { return item.value == v; });
        if (!listed)
            value[0] = float(input.enumValues.front().value);
    }
    else
    {
        for (int k = 0; k < n; ++k)
        {
            if (integer)
            {
                // Adding 0.5 before truncating rounds a positive value: 2.6 becomes 3.1 and then
                // 3. The limits are truncated as well, so the clamped result stays whole.
                float rounded = Truncate(value[k] + 0.5f);
                if ((input.flags & kInputClamp) != 0)
                {
                    const float low = Truncate(input.minimum), high = Truncate(input.maximum);
                    if (rounded < low)
                        rounded = low;
                    else if (rounded > high)
                        rounded = high;
                }
                value[k] = rounded;
            }
            else if ((input.flags & kInputClamp) != 0)
            {
                if (value[k] < input.minimum)
                    value[k] = input.minimum;
                else if (value[k] > input.maximum)
                    value[k] = input.maximum;
            }
        }
    }
    // A texture input counts as modified even when the same id is set again. Other inputs are
    // compared over their n components alone, so what the caller passes beyond them has no effect.
    bool modified = false;
    if (input.type == 8)
    {
        input.value.texture.SetInstanceID(textureID);
        modified = true;
    }
    else if (n > 0 && std::memcmp(input.value.scalar, value, sizeof(float) * size_t(n)) != 0)
    {
        std::memcpy(input.value.scalar, value, sizeof(float) * size_t(n));
        modified = true;
    }
    if (modified)
    {
        input.flags |= kInputModified;
        // Cached files belong to the old values; with this flag both LoadOutputsFromCache and
        // SaveOutputsToCache leave the cache alone.
        if (m_Data.loadingBehavior == 4 || m_Data.loadingBehavior == 5)
            m_Data.flags |= kProceduralCacheStale;
    }
    // Such an input takes effect when the material is linked, so a handle linked with fixed size
    // and seed cannot be used further. ReleaseHandle also drops the archive data, which is why it
    // is fetched from the package again before the new link is queued.
    if ((m_Data.flags & kProceduralFixedSizeAndSeed) != 0 && IsSubstanceLinkTimeInput(input.name))
    {
        m_Data.flags &= ~uint32_t(kProceduralFixedSizeAndSeed);
        ReleaseHandle();
        if (auto* archive = dynamic_cast<SubstanceArchive*>(PPtrBase::Dereference(m_SubstancePackage.GetInstanceID())))
            m_Data.SetArchiveData(archive->GetData());
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->QueueLink(*this);
    }
}

// The system is told first, while the handle can still be read for its kitHandle. The inputs are
// all flagged to be pushed again, because the next handle has received none of them.
void ProceduralMaterial::ReleaseHandle()
{
    SubstanceHandle* handle = m_Data.GetHandle();
    SubstanceSystem* system = GetSubstanceSystem();
    if (handle != nullptr && system != nullptr)
        system->ForgetMaterialForHandle(handle->kitHandle, m_Data.owner);
    m_Data.SetHandle(nullptr);
    m_Data.SetArchiveData(nullptr);
    for (SubstanceInput& input : m_Data.inputs)
        input.flags |= kInputPushNext;
}

// Returns null when the object cannot be created. The texture list is copied as ids, so source and
// clone show the same textures until the clone is rebuilt. UpdateOutputs comes last because it
// reads the textures, package, inputs and loading behaviour copied before it.
ProceduralMaterial* ProceduralMaterial::Clone()
{
    ProceduralMaterial* clone = CreateProceduralMaterialObject(kLoadModeCreatedAtRunTime);
    if (clone == nullptr)
        return nullptr;
    clone->m_SubstancePackage = m_SubstancePackage;
    clone->m_Data.prototypeName = m_Data.prototypeName;
    clone->m_Width = m_Width;
    clone->m_Height = m_Height;
    clone->m_GenerateMipmaps = m_GenerateMipmaps;
    clone->m_Textures = m_Textures;
    clone->m_AnimationUpdateRate = m_AnimationUpdateRate;
    clone->m_Data.inputs = m_Data.inputs;
    // The flags are assigned, not merged: creating the clone ran UpdateOutputs on an empty texture
    // list, and the broken mark set there must not stay.
    clone->m_Data.flags = (m_Data.flags & ~uint32_t(kProceduralFixedSizeAndSeed)) | kProceduralCloneSharedTextures |
                          kProceduralKeepLinkedData;
    // UpdateOutputs replaces this when the package resolves; otherwise the clone goes on with the
    // source's archive data.
    clone->m_Data.SetArchiveData(m_Data.GetArchiveData());
    clone->m_Data.loadingBehavior = m_Data.loadingBehavior;
    clone->UpdateOutputs();
    return clone;
}

// Releases the device textures of all procedural materials, makes them again, or both, as the two
// arguments say. It waits for the system before touching a texture, so no generation is running on
// one being released, and waits again so the queued work is done on return.
void ProceduralMaterial::ReloadAll(bool unload, bool reload)
{
    DynamicArray<Object*> found;
    FindObjectsOfClass(kClassID, found, true);
    if (found.empty())
        return;
    SubstanceSystem* system = GetSubstanceSystem();
    if (system != nullptr)
        system->WaitUntilIdle(nullptr);
    for (Object* object : found)
    {
        auto* material = static_cast<ProceduralMaterial*>(object);
        bool again = reload;
        if (unload)
            for (int32_t id : material->m_Textures)
            {
                ProceduralTexture* texture = ResolveProceduralTexture(id);
                if (texture == nullptr)
                    continue;
                const int state = texture->GetOutput().uploadState;
                // Only textures in upload state 3 or 4 are released. One in another state switches
                // off the reload for its whole material.
                if (state == 3 || state == 4)
                {
                    texture->ClearUploadedParameters();
                    texture->ReleaseDeviceTexture(true);
                }
                else
                    again = false;
            }
        if (!(again && reload))
            continue;
        // Behaviour 3 recreates the device textures directly. The others are generated anew, with
        // their inputs all pushed again.
        if (material->m_Data.loadingBehavior == 3)
        {
            for (int32_t id : material->m_Textures)
                if (ProceduralTexture* texture = ResolveProceduralTexture(id))
                    texture->RecreateDeviceTexture();
        }
        else
        {
            for (SubstanceInput& input : material->m_Data.inputs)
                input.flags |= kInputPushNext;
            material->RebuildTextures();
        }
    }
    if (system != nullptr)
        system->WaitUntilIdle(nullptr);
}

// Input values may have been set since the snapshot was taken, so they are saved before m_Data is
// overwritten and put back after. The rest of each input, its flags included, comes from the
// snapshot.
void ProceduralMaterial::UpdateFromSnapshot(const ProceduralMaterialData& snapshot)
{
    const std::vector<SubstanceInput> kept = m_Data.inputs;
    m_Data = snapshot;
    // Inputs are paired by position: with 5 kept and 7 in the snapshot, the first 5 get the kept
    // values and the last 2 keep the snapshot's.
    for (size_t k = 0; k < kept.size() && k < m_Data.inputs.size(); ++k)
    {
        std::memcpy(m_Data.inputs[k].value.scalar, kept[k].value.scalar, sizeof(kept[k].value.scalar));
        m_Data.inputs[k].value.texture = kept[k].value.texture;
    }
    RefreshOutputs();
}

void ProceduralMaterial::RefreshOutputs()
{
    for (SubstanceOutput& output : m_Data.outputs)
    {
        ProceduralTexture* texture = dynamic_cast<ProceduralTexture*>(Object::IDToPointer(output.textureInstanceID));
        if (texture == nullptr)
            continue;
        texture->SetOutput(output);
        // The size is read back from the texture after SetOutput, so it tells what the texture
        // holds rather than what the snapshot said.
        output.hasSize = texture->GetUploadedParameters().width != 0;
    }
}

void ProceduralMaterial::TransferFields(Transfer& transfer)
{
    Material::TransferFields(transfer);
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(2))
    {
        // Old data has one size for both dimensions: a stored 512 gives a width and height of 512.
        // INT32_MIN marks a missing field, and then both keep their values.
        int32_t maximumSize = INT32_MIN;
        TransferField(transfer, "m_MaximumSize", maximumSize);
        if (maximumSize != INT32_MIN)
            m_Width = m_Height = maximumSize;
    }
    else
    {
        TransferField(transfer, "m_Width", m_Width);
        TransferField(transfer, "m_Height", m_Height);
    }
    // Reading starts from true, so data without this field gets mipmaps.
    bool generateMipmaps = true;
    if (!transfer.IsReading())
        generateMipmaps = m_GenerateMipmaps;
    TransferField(transfer, "m_GenerateMipmaps", generateMipmaps);
    m_GenerateMipmaps = generateMipmaps;
    if (!AlignInPlace(transfer))
        transfer.Align();
    TransferSequence(transfer, "m_Textures", "vector", "PPtr<ProceduralTexture>", m_Textures,
                     [](Transfer& t, int32_t& id) { TransferPPtrValue(t, id, 0); });
    TransferField(transfer, "m_Flags", m_Data.flags);
    if (!transfer.IsReading())
        m_Data.flags &= ~uint32_t(kProceduralCacheStale);
    int32_t behavior = transfer.IsReading() ? INT32_MIN : m_Data.loadingBehavior;
    TransferField(transfer, "m_LoadingBehavior", behavior);
    if (transfer.IsReading())
    {
        // Data without the field leaves INT32_MIN here, and the behaviour is then taken from the
        // flag bits that held it before. Those bits are cleared next, so the behaviour has one
        // source from then on.
        m_Data.loadingBehavior = behavior != INT32_MIN ? behavior : int32_t(m_Data.flags & kProceduralOldLoadingBehavior);
        m_Data.flags &= ~uint32_t(kProceduralOldLoadingBehavior | kProceduralCacheStale);
    }
    TransferPPtr(transfer, "m_SubstancePackage", "PPtr<SubstanceArchive>", m_SubstancePackage);
    TransferSequence(transfer, "m_Inputs", "vector", "SubstanceInput", m_Data.inputs,
                     [](Transfer& t, SubstanceInput& input) { input.TransferFields(t); });
    // An empty prototype name is replaced by the material's own name, before writing and again
    // after reading, so it is filled in both directions.
    if (m_Data.prototypeName.empty() && !transfer.IsReading())
        m_Data.prototypeName = GetName();
    EngineString prototype(m_Data.prototypeName.data(), m_Data.prototypeName.size());
    TransferField(transfer, "m_PrototypeName", prototype);
    m_Data.prototypeName.assign(prototype.data(), prototype.size());
    if (m_Data.prototypeName.empty())
        m_Data.prototypeName = GetName();
    TransferField(transfer, "m_AnimationUpdateRate", m_AnimationUpdateRate);
    TransferHash128(transfer, "m_Hash", m_Data.hash);
}

void ProceduralMaterial::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Material::kClassID, &Material::RegisterClassRecord, "ProceduralMaterial",
                          int32_t(sizeof(ProceduralMaterial)), &ProduceObjectOfClass<ProceduralMaterial>, false);
}

// The system is created before the hooks are set, so a clone or reload that arrives through them
// finds it. The clone hook casts without a check and must be given procedural materials only.
void ProceduralMaterial::InitializeClass()
{
    CreateSubstanceSystem();
    SetProceduralCloneHook([](Material& source) -> Material* {
        return static_cast<ProceduralMaterial&>(source).Clone();
    });
    Texture::SetProceduralReloadHook(&ProceduralMaterial::ReloadAll);
}

void ProceduralMaterial::CleanupClass()
{
    // The hooks go first, so that no clone or reload can arrive while the system is being
    // destroyed.
    SetProceduralCloneHook(nullptr);
    Texture::SetProceduralReloadHook(nullptr);
    DestroySubstanceSystem();
}

ProceduralMaterial* CreateProceduralMaterialObject(int loadMode)
{
    Object* object = ProduceObjectOfClass<ProceduralMaterial>(kMemShader, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    // The instance id has to be assigned before OnAfterLoad, which stores it as the owner of
    // m_Data.
    auto* material = static_cast<ProceduralMaterial*>(Object::AllocateAndAssignInstanceID(object));
    material->Reset();
    material->OnAfterLoad(loadMode);
    return material;
}
} // namespace Nuvra
