/*
 * Resolves a shader property id to a value by trying sources in a fixed order, and fills the
 * device's time and colour-space vectors. The float, vector and matrix lookups stop at the
 * built-in values for a tagged id and otherwise share one search over the two sheets. Buffers and
 * textures have their own loops, because an entry that exists but holds nothing usable must not
 * end the search. The built-in vectors that the update functions write on the graphics device are
 * the same storage the lookups read, so an update has to run before the lookups that should see
 * it.
 */
#include "engine/gfx/shaders/PropertyLookups.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/shaders/parser/ShaderModule.h"

#include <cmath>
#include <cstring>

namespace Marliq
{
namespace
{
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void SetLocation(uint64_t* location, uint32_t source, uint32_t index)
{
    if (location != nullptr)
        *location = MakePropertyLocation(source, index);
}

// The -1 test has to stay: as an unsigned number -1 has every bit set, so the tag test alone would
// take an unset id for a built-in one.
bool IsBuiltinID(int32_t id)
{
    return id != -1 && (uint32_t(id) & ShaderPropertyName::kTagMask) != 0;
}

// The index is not bounded here. Callers compare it with the length of the array they read, since
// one id format serves vectors, matrices and textures.
uint32_t BuiltinIndex(int32_t id)
{
    return uint32_t(id) & ShaderPropertyName::kIndexMask;
}

// Null until a graphics device exists, which the lookups treat like an index out of range.
const BuiltinShaderValues* DeviceBuiltins()
{
    return IsGfxDeviceCreated() ? &GetGfxDevice().GetBuiltinValues() : nullptr;
}

// The float values of the first sheet, then the global one, holding the id as the kind.
const float* FindInSheets(const PropertySheet* first, const GlobalShaderState& global, PropertySheet::PropertyKind kind,
                          int32_t id, uint64_t* location)
{
    // The position in this array is the precedence: a value in the first sheet hides the same name
    // in the global sheet.
    const PropertySheet* sheets[2] = {first, &global.GetGlobalProperties()};
    for (uint32_t s = 0; s < 2; ++s)
    {
        if (sheets[s] == nullptr)
            continue;
        // The search is limited to one kind, so a vector with this name does not satisfy a float
        // lookup and the next sheet is still tried.
        const int index = sheets[s]->FindPropertyIndexOfKind(kind, id);
        if (index < 0)
            continue;
        // For example, entry 3 of the global sheet is reported as 0x0000000100000003.
        SetLocation(location, s == 0 ? kLocationFirstSheet : kLocationGlobalSheet, uint32_t(index));
        // The pointer leads into the sheet's value buffer, so callers copy the value out at once
        // instead of keeping it past a later addition to the sheet.
        return sheets[s]->GetValueFloats(sheets[s]->GetPropertyOffset(index));
    }
    return nullptr;
}

// Both tests are needed: `SetTextureFromID` binds a device id with no texture object, so a null
// object alone does not mean an empty slot.
bool HoldsTexture(const TextureSlot& slot)
{
    return slot.GetTextureID() != 0 || slot.GetTexture() != nullptr;
}

bool DimensionFits(int32_t have, int32_t wanted)
{
    return wanted == kTexDimAny || have == wanted;
}

// Null covers four cases alike: no device, an index past the texture array, an empty slot, and a
// dimension that differs from the wanted one.
const BuiltinTextureSlot* FittingBuiltinTexture(int32_t id, int32_t dimension)
{
    const BuiltinShaderValues* builtins = DeviceBuiltins();
    const uint32_t index = BuiltinIndex(id);
    if (builtins == nullptr || index >= uint32_t(BuiltinShaderValues::kTextureCount))
        return nullptr;
    const BuiltinTextureSlot& slot = builtins->textures[index];
    if (slot.textureID == 0 || !DimensionFits(slot.dimension, dimension))
        return nullptr;
    return &slot;
}

// The sheet's texture slot for the id, or null.
const TextureSlot* SheetTexture(const PropertySheet& sheet, int32_t id, int& index)
{
    index = sheet.FindPropertyIndexOfKind(PropertySheet::kTexture, id);
    if (index < 0)
        return nullptr;
    return sheet.GetTextureEntry(sheet.GetPropertyOffset(index)).slot;
}
} // namespace

float LookupFloatProperty(const PropertySheet* first, const GlobalShaderState& global, int32_t id,
                          uint64_t* location)
{
    if (id == -1)
    {
        SetLocation(location, kLocationUninitialized, kLocationNoIndex);
        return 0.0f;
    }
    if (IsBuiltinID(id))
    {
        // The location says built-in even when the value below falls back to 0, because a tagged
        // id is never looked for in the sheets.
        SetLocation(location, kLocationBuiltin, BuiltinIndex(id));
        const BuiltinShaderValues* builtins = DeviceBuiltins();
        const uint32_t index = BuiltinIndex(id);
        // Built-in values have no separate float array here, so a float is the x component of the
        // built-in vector with that index.
        return builtins != nullptr && index < uint32_t(BuiltinShaderValues::kVectorCount) ? builtins->vectors[index][0]
                                                                                          : 0.0f;
    }
    if (const float* value = FindInSheets(first, global, PropertySheet::kFloat, id, location))
        return value[0];
    SetLocation(location, kLocationNotFound, kLocationNoIndex);
    return 0.0f;
}

LookupVector LookupVectorProperty(const PropertySheet* first, const GlobalShaderState& global, int32_t id,
                                  uint64_t* location)
{
    LookupVector result = {{0, 0, 0, 0}};
    if (id == -1)
    {
        SetLocation(location, kLocationUninitialized, kLocationNoIndex);
        return result;
    }
    if (IsBuiltinID(id))
    {
        SetLocation(location, kLocationBuiltin, BuiltinIndex(id));
        const BuiltinShaderValues* builtins = DeviceBuiltins();
        const uint32_t index = BuiltinIndex(id);
        if (builtins != nullptr && index < uint32_t(BuiltinShaderValues::kVectorCount))
            std::memcpy(result.v, builtins->vectors[index], sizeof(result.v));
        return result;
    }
    if (const float* value = FindInSheets(first, global, PropertySheet::kVector, id, location))
    {
        std::memcpy(result.v, value, sizeof(result.v));
        return result;
    }
    SetLocation(location, kLocationNotFound, kLocationNoIndex);
    return result;
}

LookupMatrix LookupMatrixProperty(const PropertySheet* first, const GlobalShaderState& global, int32_t id,
                                  uint64_t* location)
{
    LookupMatrix result;
    // Identity is in place before any source is tried, so every path that finds no value returns
    // it rather than zeros.
    std::memcpy(result.m, kIdentity, sizeof(result.m));
    if (id == -1)
    {
        SetLocation(location, kLocationUninitialized, kLocationNoIndex);
        return result;
    }
    if (IsBuiltinID(id))
    {
        SetLocation(location, kLocationBuiltin, BuiltinIndex(id));
        const BuiltinShaderValues* builtins = DeviceBuiltins();
        const uint32_t index = BuiltinIndex(id);
        if (builtins != nullptr && index < uint32_t(BuiltinShaderValues::kMatrixCount))
            std::memcpy(result.m, builtins->matrices[index], sizeof(result.m));
        return result;
    }
    if (const float* value = FindInSheets(first, global, PropertySheet::kMatrix, id, location))
    {
        std::memcpy(result.m, value, sizeof(result.m));
        return result;
    }
    SetLocation(location, kLocationNotFound, kLocationNoIndex);
    return result;
}

// There is no built-in branch here: any id other than -1 is compared with the names in the sheets
// as it stands.
int32_t LookupBufferProperty(const PropertySheet* first, const GlobalShaderState& global, int32_t id,
                             uint64_t* location)
{
    if (id == -1)
    {
        SetLocation(location, kLocationUninitialized, kLocationNoIndex);
        return 0;
    }
    const PropertySheet* sheets[2] = {first, &global.GetGlobalProperties()};
    for (uint32_t s = 0; s < 2; ++s)
    {
        if (sheets[s] == nullptr)
            continue;
        const int index = sheets[s]->FindPropertyIndexOfKind(PropertySheet::kBuffer, id);
        if (index < 0)
            continue;
        int32_t handle = 0;
        // The four value bytes are an integer handle, not a float, so they are copied bit for bit;
        // reading them as a float and converting would change the number.
        std::memcpy(&handle, sheets[s]->GetValueFloats(sheets[s]->GetPropertyOffset(index)), sizeof(handle));
        // A zero handle counts as unset. A first sheet holding 0 therefore does not hide a handle
        // of 7 in the global sheet, and the location is written only for the sheet that supplied
        // the result.
        if (handle == 0)
            continue;
        SetLocation(location, s == 0 ? kLocationFirstSheet : kLocationGlobalSheet, uint32_t(index));
        return handle;
    }
    SetLocation(location, kLocationNotFound, kLocationNoIndex);
    return 0;
}

LookupTexture LookupTextureProperty(const PropertySheet* first, const GlobalShaderState& global, int32_t id,
                                    int32_t dimension, uint64_t* location)
{
    LookupTexture result;
    // Unlike the value lookups, a built-in id that has no fitting texture does not end here but
    // goes on to the sheets.
    if (IsBuiltinID(id))
    {
        if (const BuiltinTextureSlot* builtin = FittingBuiltinTexture(id, dimension))
        {
            SetLocation(location, kLocationBuiltin, BuiltinIndex(id));
            result.builtin = builtin;
            return result;
        }
    }
    if (id != -1 && first != nullptr)
    {
        int index = -1;
        if (const TextureSlot* slot = SheetTexture(*first, id, index))
        {
            if (HoldsTexture(*slot) && DimensionFits(slot->GetCurrentDimension(), dimension))
            {
                SetLocation(location, kLocationFirstSheet, uint32_t(index));
                result.slot = slot;
                return result;
            }
            // The first sheet has the property, but its slot is empty or of the wrong dimension.
            // The slot may name a built-in texture as its default, and that one is preferred over
            // the global sheet.
            const int32_t redirect = slot->GetDefaultTexture();
            if (IsBuiltinID(redirect))
            {
                if (const BuiltinTextureSlot* builtin = FittingBuiltinTexture(redirect, dimension))
                {
                    // The index reported is that of the default's id, not of the id asked for.
                    SetLocation(location, kLocationBuiltin, BuiltinIndex(redirect));
                    result.builtin = builtin;
                    return result;
                }
            }
        }
    }
    if (id != -1)
    {
        int index = -1;
        // Only a usable texture counts in the global sheet; the default named by its slot is not
        // followed.
        const TextureSlot* slot = SheetTexture(global.GetGlobalProperties(), id, index);
        if (slot != nullptr && HoldsTexture(*slot) && DimensionFits(slot->GetCurrentDimension(), dimension))
        {
            SetLocation(location, kLocationGlobalSheet, uint32_t(index));
            result.slot = slot;
            return result;
        }
    }
    SetLocation(location, kLocationNotFound, kLocationNoIndex);
    result.slot = GetDefaultTextureSlot(dimension);
    return result;
}

void WriteBuiltinTimeValues(BuiltinShaderValues& values, float t, float dt, float smoothDt, int32_t colorSpace)
{
    // The lower bound also keeps the reciprocals finite: a delta of 0 becomes 0.005 and its
    // reciprocal 200, while a delta of 1 becomes 0.2 with reciprocal 5.
    const auto clampDelta = [](float d) { return d < 0.005f ? 0.005f : (d > 0.2f ? 0.2f : d); };
    dt = clampDelta(dt);
    smoothDt = clampDelta(smoothDt);
    const bool linear = colorSpace == kLinearColorSpace;
    const bool gamma = colorSpace == kGammaColorSpace;
    // The "_PiTime" components are remainders by this value, so for a time of 4 the first is about
    // 0.858.
    const float pi = 3.14159274f;
    const auto set = [&values](const char* name, float x, float y, float z, float w) {
        int index = -1;
        // A name that is not a known built-in vector is skipped without effect on the others.
        if (!FindBuiltinVector(name, &index) || index < 0 || index >= BuiltinShaderValues::kVectorCount)
            return;
        float* v = values.vectors[index];
        v[0] = x;
        v[1] = y;
        v[2] = z;
        v[3] = w;
    };
    set("_Time", t * 0.05f, t, t * 2.0f, t * 3.0f);
    set("_SinTime", std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t));
    set("_CosTime", std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t));
    set("_PiTime", std::fmod(t, pi), std::fmod(2.0f * t, pi), std::fmod(3.0f * t, pi), std::fmod(4.0f * t, pi));
    set("nuvra_DeltaTime", dt, 1.0f / dt, smoothDt, 1.0f / smoothDt);
    const float g = linear ? 0.214041144f : 0.5f;
    set("nuvra_ColorSpaceGrey", g, g, g, 0.5f);
    const float k = linear ? 4.5947938f : 2.0f;
    set("nuvra_ColorSpaceDouble", k, k, k, 2.0f);
    if (linear)
        set("nuvra_ColorSpaceLuminance", 0.0396819152f, 0.45802179f, 0.00609653955f, 1.0f);
    else
        set("nuvra_ColorSpaceLuminance", 0.22f, 0.707f, 0.071f, 0.0f);
    // This tests for gamma, while the other choices test for linear. A colour space that is
    // neither takes the non-linear values elsewhere and the second set here.
    if (gamma)
        set("nuvra_LightGammaCorrectionConsts", 0.579373181f, 0.0217741616f, 97.005867f, 0.60024792f);
    else
        set("nuvra_LightGammaCorrectionConsts", 0.785398185f, 0.159154937f, 8.0f, 0.797884524f);
    const float s = linear ? 0.0400020517f : 0.220922261f;
    set("nuvra_ColorSpaceDielectricSpec", s, s, s, 1.0f - s);
}

void UpdateBuiltinTimeValues(float time)
{
    if (!IsGfxDeviceCreated())
        return;
    // Without a time manager both deltas stay 0, and `WriteBuiltinTimeValues` raises them to its
    // lower bound.
    Nuvra::TimeManager* timeManager = Nuvra::GetTimeManagerPtr();
    float t = time;
    float dt = 0.0f;
    float smoothDt = 0.0f;
    if (timeManager != nullptr)
    {
        // Only a negative time is replaced; 0 is a real time and is kept.
        if (t < 0.0f)
            t = float(timeManager->GetTimeSinceLevelLoad());
        dt = timeManager->GetDeltaTime();
        smoothDt = timeManager->GetSmoothDeltaTime();
    }
    else if (t < 0.0f)
    {
        t = 0.0f;
    }
    WriteBuiltinTimeValues(GetGfxDevice().GetBuiltinValues(), t, dt, smoothDt, GetActiveColorSpace());
}
} // namespace Marliq
