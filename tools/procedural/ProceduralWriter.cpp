/*
 * Builds procedural packages, the live archive, texture and material objects that use them, and
 * serialized files of such objects. The usual path runs from a demo package to CreateArchive, then
 * to textures and a material tied together through the recipes. The UID and input constants are
 * the link between these steps: the same values name the package's outputs, the textures and the
 * material's inputs, so a change in one place has to be made in the others. A separate writer
 * class produces material records in an older stored form.
 */
#include "tools/procedural/ProceduralWriter.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/gfx/textures/procedural/ProceduralMaterial.h"
#include "engine/gfx/textures/procedural/ProceduralTexture.h"
#include "engine/gfx/textures/procedural/SubstanceArchive.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cstring>

using namespace Nuvra;

namespace ProceduralWriter
{
namespace
{
// Creates the object straight from its type, not through a class ID lookup. It gets its instance
// ID before Reset, and callers set their own values after that, so Reset cannot undo them.
template <class T>
T* NewObject(MemLabel label)
{
    Object* object = ProduceObjectOfClass<T>(label, kCreateObjectDefault);
    auto* made = static_cast<T*>(Object::AllocateAndAssignInstanceID(object));
    made->Reset();
    return made;
}

// A material record of version 2: "m_MaximumSize" in place of the width and height and no
// "m_LoadingBehavior".
class OldProceduralMaterial : public NamedObject
{
public:
    static constexpr int32_t kClassID = 312;
    OldProceduralMaterial(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        // The order of the calls from here on is the order of the fields in the stored record.
        NamedObject::TransferFields(transfer);
        transfer.SetVersion(2);
        // A negative size, the default, leaves the field out of the record altogether.
        if (maximumSize >= 0)
            TransferField(transfer, "m_MaximumSize", maximumSize);
        TransferField(transfer, "m_Flags", flags);
        TransferSequence(transfer, "m_Inputs", "vector", "SubstanceInput", inputs,
                         [](Transfer& t, SubstanceInput& input) { input.TransferFields(t); });
    }
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, NamedObject::kClassID, "OldProceduralMaterial", int32_t(sizeof(OldProceduralMaterial)),
                      &ProduceObjectOfClass<OldProceduralMaterial>, false);
    }
    int32_t maximumSize = -1;
    uint32_t flags = 0;
    std::vector<SubstanceInput> inputs;
};
} // namespace

// Five outputs of one size, given as a power of two: 6 means 64 x 64. The blend draws on the noise
// and gradient outputs and the image on the picture input, while the checker depends on no input.
std::vector<uint8_t> DemoPackage(int sizeLog2)
{
    using namespace ProceduralKit;
    const uint8_t side = uint8_t(sizeLog2);
    // The order matters: CreateMaterial refers to these inputs by position as well as by
    // identifier, with time at 0, seed at 1 and picture at 2.
    const PackageInput inputs[] = {
        {kTimeInput, kInputFloat, {0, 0, 0, 0}, "$time"},
        {kSeedInput, kInputInt, {0, 0, 0, 0}, "$randomseed"},
        {kPictureInput, kInputImage, {0, 0, 0, 0}, "picture"},
    };
    const PackageOutput outputs[] = {
        {kNoiseUID, side, side, kGenNoise, {0.1f, 0.2f, 0.6f, 1}, {0.9f, 0.8f, 0.3f, 1}, 4, 7, 0, 0, kSeedInput},
        {kGradientUID, side, side, kGenGradient, {0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.7f, 0.2f, 1}, 1, 0, 0, 0, kTimeInput},
        {kBlendUID, side, side, kGenBlend, {}, {}, 0.5f, 0, kNoiseUID, kGradientUID, 0},
        {kImageUID, side, side, kGenImage, {1, 1, 1, 1}, {}, 1, 0, kPictureInput, 0, 0},
        {kCheckerUID, side, side, kGenChecker, {0, 0, 0, 1}, {1, 1, 1, 1}, 2, 0, 0, 0, 0},
    };
    // The counts passed here and to WritePackage must match the two arrays, since the first call
    // sizes the buffer that the second one fills.
    std::vector<uint8_t> bytes(PackageSize(3, 5));
    WritePackage(inputs, 3, outputs, 5, bytes.data(), nullptr);
    return bytes;
}

// A smaller package with a fixed size of 64 x 64. It has no picture input, so a material that uses
// it should leave `picture` off.
std::vector<uint8_t> DemoCubePackage()
{
    using namespace ProceduralKit;
    const uint8_t side = 6;
    const PackageInput inputs[] = {
        {kTimeInput, kInputFloat, {0, 0, 0, 0}, "$time"},
        {kSeedInput, kInputInt, {0, 0, 0, 0}, "$randomseed"},
    };
    const PackageOutput outputs[] = {
        {kNoiseUID, side, side, kGenNoise, {0.62f, 0.6f, 0.55f, 1}, {1.0f, 0.98f, 0.92f, 1}, 8, 7, 0, 0, kSeedInput},
        {kGradientUID, side, side, kGenGradient, {1.0f, 0.86f, 0.7f, 1}, {0.72f, 0.86f, 1.0f, 1}, 1, 0, 0, 0, kTimeInput},
        {kBlendUID, side, side, kGenBlend, {}, {}, 0.5f, 0, kNoiseUID, kGradientUID, 0},
    };
    std::vector<uint8_t> bytes(PackageSize(2, 3));
    WritePackage(inputs, 2, outputs, 3, bytes.data(), nullptr);
    return bytes;
}

SubstanceArchive* CreateArchive(const std::vector<uint8_t>& package, const char* name)
{
    auto* archive = NewObject<SubstanceArchive>(kMemSubstance);
    archive->SetName(name);
    archive->GetData()->packageData = package;
    // Runs last, when the name and the package bytes are already in place, as they would be after
    // a load from a file.
    archive->OnAfterLoad(kLoadModeCreatedAtRunTime);
    return archive;
}

ProceduralTexture* CreateTexture(const TextureRecipe& recipe, const char* name)
{
    auto* texture = NewObject<ProceduralTexture>(kMemTexture);
    texture->SetName(name);
    SubstanceOutput& output = texture->GetOutput();
    output.format = recipe.format;
    output.mipmaps = recipe.mipmaps;
    // The package's UID fills the upper 32 bits and the lower ones stay 0: UID 3 becomes
    // 0x300000000. Widening comes before the shift, which would otherwise push the value out of 32
    // bits.
    output.substanceTextureUID = uint64_t(recipe.packageUID) << 32;
    output.type = int32_t(recipe.packageUID);
    // Without baked data in the recipe the texture keeps only its output description.
    if (!recipe.baked.empty())
        texture->SetBakedData(recipe.baked, TextureParameters{recipe.bakedSize, recipe.bakedSize, 1, 4});
    return texture;
}

// Copies the recipe into a fresh material and, if asked, describes the package's inputs by hand.
// Those descriptions must agree with the package in the archive, because nothing here compares the
// two.
ProceduralMaterial* CreateMaterial(const MaterialRecipe& recipe)
{
    auto* material = NewObject<ProceduralMaterial>(kMemShader);
    material->SetName(recipe.name.c_str());
    ProceduralMaterialData& data = material->GetData();
    data.loadingBehavior = recipe.loadingBehavior;
    data.flags = recipe.flags;
    // A recipe without a prototype name makes the material its own prototype by name.
    data.prototypeName = recipe.prototypeName.empty() ? recipe.name : recipe.prototypeName;
    // Copies a fixed 16 bytes, so the recipe's hash must be at least that long.
    std::memcpy(data.hash.bytes, recipe.hash, 16);
    material->SetSubstancePackageID(recipe.archive);
    material->GetTextures() = recipe.textures;
    material->SetAnimationUpdateRate(recipe.animationUpdateRate);
    // The picture is handled inside this branch, so `inputs.picture` has no effect when
    // `withInputs` is false.
    if (recipe.withInputs)
    {
        SubstanceInput time;
        time.name = "$time";
        time.internalType = 0;
        time.internalIndex = 0;
        time.internalIdentifier = kTimeInput;
        // Lists each output that depends on the input, directly or through another: time drives
        // the gradient, and the blend is made from the gradient.
        time.alteredTexturesUID = {kGradientUID, kBlendUID};
        SubstanceInput seed;
        seed.name = "$randomseed";
        seed.internalType = 4;
        seed.internalIndex = 1;
        seed.internalIdentifier = kSeedInput;
        seed.value.scalar[0] = recipe.inputs.seed;
        // The seed drives the noise. The blend appears here too, so it is listed under both
        // inputs.
        seed.alteredTexturesUID = {kNoiseUID, kBlendUID};
        data.inputs = {time, seed};
        if (recipe.inputs.picture)
        {
            SubstanceInput picture;
            picture.name = "picture";
            picture.type = 8;
            picture.internalType = 5;
            picture.internalIndex = 2;
            picture.internalIdentifier = kPictureInput;
            // The texture is referred to by instance ID.
            picture.value.texture.SetInstanceID(recipe.inputs.pictureTexture);
            picture.alteredTexturesUID = {kImageUID};
            data.inputs.push_back(picture);
        }
    }
    return material;
}

// Writes a material with a single seed input in the version 2 layout. A negative `maximumSize`
// gives a record without that field.
std::vector<uint8_t> OldMaterialFile(int32_t maximumSize, uint32_t flags, uint32_t inputFlags)
{
    // Registers the writer class on first use only, so repeated calls do not register it twice.
    if (FindClassByID(OldProceduralMaterial::kClassID) == nullptr)
        OldProceduralMaterial::RegisterClassRecord();
    auto* old = static_cast<OldProceduralMaterial*>(
        Object::Produce(OldProceduralMaterial::kClassID, 0, kMemShader, kCreateObjectDefault));
    old->SetName("Old Procedural");
    old->maximumSize = maximumSize;
    old->flags = flags;
    old->inputs.resize(1);
    old->inputs[0].name = "$randomseed";
    old->inputs[0].flags = inputFlags;
    SerializedFileBuilder builder;
    // Stored under the current material's class ID, so a reader sees version 2 of that class and
    // not the writer's own ID 312.
    builder.AddObject(1, *old, ProceduralMaterial::kClassID);
    DestroySingleObject(old);
    return builder.Build();
}

// Writes the object as path ID 1 in its current form, under its own class.
std::vector<uint8_t> ObjectFile(Object& object)
{
    SerializedFileBuilder builder;
    builder.AddObject(1, object);
    return builder.Build();
}
} // namespace ProceduralWriter
