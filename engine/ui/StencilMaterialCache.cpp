/*
 * Hands out copies of materials that differ from their base in stencil and colour mask settings,
 * and shares each copy between users with equal settings. Acquire returns the base itself when no
 * variant is needed or possible, else it finds or builds an entry and counts the caller. Release
 * finds the entry by its variant and destroys the variant with the last user. All methods work on
 * one process-wide list that is searched linearly.
 */
#include "engine/ui/StencilMaterialCache.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/ui/UIObjectUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/ScannedAllocator.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <string>
#include <vector>

namespace NuvraEngine::UI
{
namespace
{
constexpr int32_t kStencilVariantHideFlags = 61;

// One variant with its key and its user count, which is at least 1 while the entry is in the list.
// The key is the base material with the id, operation, comparison and three masks.
struct StencilMaterialEntry
{
    Material* baseMaterial = nullptr;
    Material* customMaterial = nullptr;
    int32_t count = 0;
    int32_t stencilId = 0;
    int32_t operation = int32_t(StencilOp::Keep);
    int32_t compareFunction = int32_t(CompareFunction::Always);
    int32_t readMask = 0;
    int32_t writeMask = 0;
    // Derived from operation and writeMask, so the search in Acquire need not compare it.
    bool useAlphaClip = false;
    int32_t colorMask = 0;
};

using EntryList = std::vector<StencilMaterialEntry*, ::Runtime::ScannedAllocator<StencilMaterialEntry*>>;

EntryList& Entries()
{
    // Created on the first call and never deleted, so no destructor runs on it at process exit.
    static EntryList* entries = new EntryList();
    return *entries;
}

// Entries hold managed references: they live in scanned blocks.
StencilMaterialEntry* NewEntry()
{
    return new (::Runtime::AllocateScanned(sizeof(StencilMaterialEntry))) StencilMaterialEntry();
}

void FreeEntry(StencilMaterialEntry* entry)
{
    // The entry was built by placement new in a block from AllocateScanned, so it is destroyed by
    // hand and its block goes back to the matching function; a plain delete would not fit.
    entry->~StencilMaterialEntry();
    ::Runtime::FreeScanned(entry);
}

const char* const kStencilProperties[] = {"_Stencil", "_StencilOp", "_StencilComp", "_StencilReadMask",
                                          "_StencilWriteMask", "_ColorMask"};
// Kept out of the required list above: a material without this property still gets a variant.
constexpr const char* kAlphaClipProperty = "_UseUIAlphaClip";

System::String* StencilText(const char* text)
{
    return System::String::NewUtf8(text);
}

void SetStencilInt(Material* material, const char* name, int32_t value)
{
    // The values are passed as floats, which hold integers exactly up to 2^24, far above an 8-bit
    // mask.
    material->SetFloat(StencilText(name), float(value));
}

std::string MaterialNameOf(Material* material)
{
    return System::String::ToUtf8(material->get_name());
}
} // namespace

Material* StencilMaterialCache::Acquire(Material* baseMaterial, int32_t stencilId, int32_t operation,
                                        int32_t compareFunction, int32_t colorWriteMask, int32_t readMask,
                                        int32_t writeMask)
{
    // Id 0 with all channels needs no variant. Id 0 with colour mask 0 does, since it still turns
    // off colour writing. The base is returned here without counting a user.
    if ((stencilId <= 0 && colorWriteMask == int32_t(ColorWriteMask::All)) || !Object::op_Implicit(baseMaterial))
        return baseMaterial;
    for (const char* property : kStencilProperties)
    {
        // Checked before the search, so a material that cannot carry the settings never gets an
        // entry.
        if (!baseMaterial->HasProperty(Shader::PropertyToID(StencilText(property))))
        {
            const std::string message = "Material " + MaterialNameOf(baseMaterial) + " has no " + property +
                                        " property: it cannot be used for masking.";
            Debug::LogWarning(StencilText(message.c_str()), baseMaterial);
            return baseMaterial;
        }
    }
    for (StencilMaterialEntry* entry : Entries())
    {
        // All key fields have to match. Two masks that differ just in the read mask get separate
        // variants, because the settings are stored in the material itself.
        if (Object::op_Equality(entry->baseMaterial, baseMaterial) && entry->stencilId == stencilId &&
            entry->operation == operation && entry->compareFunction == compareFunction &&
            entry->readMask == readMask && entry->writeMask == writeMask && entry->colorMask == colorWriteMask)
        {
            ++entry->count;
            return entry->customMaterial;
        }
    }
    StencilMaterialEntry* entry = NewEntry();
    // The first user is the present caller, so one Release is enough to undo this call.
    entry->count = 1;
    entry->baseMaterial = baseMaterial;
    // Settings go into a copy, which leaves the base unchanged for graphics that use it without a
    // mask.
    entry->customMaterial = Runtime::New<Material>(baseMaterial);
    entry->customMaterial->set_hideFlags(kStencilVariantHideFlags);
    entry->stencilId = stencilId;
    entry->operation = operation;
    entry->compareFunction = compareFunction;
    entry->readMask = readMask;
    entry->writeMask = writeMask;
    entry->colorMask = colorWriteMask;
    // On when the stencil buffer may be changed: Replace with write mask 255 gives true, while
    // Keep, or a write mask of 0, gives false.
    entry->useAlphaClip = operation != int32_t(StencilOp::Keep) && writeMask > 0;
    char name[96];
    // snprintf cuts text that would overrun the buffer and still terminates it. The base's name is
    // appended afterwards as a std::string, so its length does not matter here.
    std::snprintf(name, sizeof(name), "Stencil Id:%d, Op:%d, Comp:%d, WriteMask:%d, ReadMask:%d, ColorMask:%d AlphaClip:%d ",
                  stencilId, operation, compareFunction, writeMask, readMask, colorWriteMask,
                  entry->useAlphaClip ? 1 : 0);
    entry->customMaterial->set_name(StencilText((name + MaterialNameOf(baseMaterial)).c_str()));
    SetStencilInt(entry->customMaterial, "_Stencil", stencilId);
    SetStencilInt(entry->customMaterial, "_StencilOp", operation);
    SetStencilInt(entry->customMaterial, "_StencilComp", compareFunction);
    SetStencilInt(entry->customMaterial, "_StencilReadMask", readMask);
    SetStencilInt(entry->customMaterial, "_StencilWriteMask", writeMask);
    SetStencilInt(entry->customMaterial, "_ColorMask", colorWriteMask);
    SetStencilInt(entry->customMaterial, kAlphaClipProperty, entry->useAlphaClip ? 1 : 0);
    Entries().push_back(entry);
    return entry->customMaterial;
}

void StencilMaterialCache::Release(Material* customMaterial)
{
    if (customMaterial == nullptr)
        return;
    EntryList& entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        StencilMaterialEntry* entry = entries[i];
        // Compares pointers with the variant, not the base, so callers have to pass what Acquire
        // returned.
        if (entry->customMaterial != customMaterial)
            continue;
        if (--entry->count == 0)
        {
            // The variant is destroyed while the entry still holds its pointer; the entry is then
            // taken out of the list before its memory is freed, so the list keeps no dangling
            // pointer.
            UIObjectUtil::DestroyNowInEditor(entry->customMaterial);
            entry->baseMaterial = nullptr;
            entries.erase(entries.begin() + std::ptrdiff_t(i));
            FreeEntry(entry);
        }
        // A variant belongs to one entry, so the search can end; this also avoids going on with an
        // index that the erase has shifted.
        return;
    }
}

// Ignores the user counts. A later Release of a variant destroyed here finds no entry and does
// nothing.
void StencilMaterialCache::ClearAll()
{
    EntryList& entries = Entries();
    for (StencilMaterialEntry* entry : entries)
    {
        UIObjectUtil::DestroyNowInEditor(entry->customMaterial);
        entry->baseMaterial = nullptr;
        FreeEntry(entry);
    }
    // The list still holds pointers to the freed entries until this call; the loop above does not
    // look at an entry again after freeing it.
    entries.clear();
}

int32_t StencilMaterialCache::GetEntryCount()
{
    return static_cast<int32_t>(Entries().size());
}

int32_t StencilMaterialCache::GetUserCount(Material* customMaterial)
{
    for (StencilMaterialEntry* entry : Entries())
        if (entry->customMaterial == customMaterial)
            return entry->count;
    return 0;
}
} // namespace NuvraEngine::UI
