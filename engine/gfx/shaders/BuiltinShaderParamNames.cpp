/*
 * Maps engine-set shader names to fixed indexes and back. The declared lists feed both directions:
 * a name's position is its index, so reverse lookup reads the lists directly, while forward lookup
 * searches sorted copies that also hold the aliases. Those copies are built together by the first
 * lookup or by `Init` and hang off one global pointer, which `Cleanup` resets so that a later
 * lookup builds them again. An adapter object routes the property name registry into the same
 * lookup functions.
 */
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"

#include "engine/core/Utilities/BuiltinShaderNameTables.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
// Another spelling for an index already in a declared list. The index is written by hand, so it
// must follow its target when names are inserted or reordered.
struct BuiltinNameAlias
{
    const char* name;
    int index;
};

// Order is data here: a position is the slot written in the device's vector array.
// `UpdateDeviceFrustumPlanes` looks up only `nuvra_CameraWorldClipPlanes0` (index 89) and writes
// that slot and the next five, so the six plane names must stay adjacent and in order.
const char* const kVectorNames[] = {
    "nuvra_LightColor0",
    "nuvra_LightColor1",
    "nuvra_LightColor2",
    "nuvra_LightColor3",
    "nuvra_LightColor4",
    "nuvra_LightColor5",
    "nuvra_LightColor6",
    "nuvra_LightColor7",
    "nuvra_LightPosition0",
    "nuvra_LightPosition1",
    "nuvra_LightPosition2",
    "nuvra_LightPosition3",
    "nuvra_LightPosition4",
    "nuvra_LightPosition5",
    "nuvra_LightPosition6",
    "nuvra_LightPosition7",
    "nuvra_SpotDirection0",
    "nuvra_SpotDirection1",
    "nuvra_SpotDirection2",
    "nuvra_SpotDirection3",
    "nuvra_SpotDirection4",
    "nuvra_SpotDirection5",
    "nuvra_SpotDirection6",
    "nuvra_SpotDirection7",
    "nuvra_LightAtten0",
    "nuvra_LightAtten1",
    "nuvra_LightAtten2",
    "nuvra_LightAtten3",
    "nuvra_LightAtten4",
    "nuvra_LightAtten5",
    "nuvra_LightAtten6",
    "nuvra_LightAtten7",
    "nuvra_VertexLightParams",
    "glstate_lightmodel_ambient",
    "_WorldSpaceLightPos0",
    "_LightColor0",
    "_WorldSpaceCameraPos",
    "nuvra_WorldTransformParams",
    "_ProjectionParams",
    "_ScreenParams",
    "_ZBufferParams",
    "nuvra_OrthoParams",
    "_LightPositionRange",
    "nuvra_Ambient",
    "nuvra_LightmapFade",
    "_ShadowOffsets0",
    "_ShadowOffsets1",
    "_ShadowOffsets2",
    "_ShadowOffsets3",
    "_LightShadowData",
    "nuvra_LightShadowBias",
    "_LightSplitsNear",
    "_LightSplitsFar",
    "nuvra_ShadowSplitSpheres0",
    "nuvra_ShadowSplitSpheres1",
    "nuvra_ShadowSplitSpheres2",
    "nuvra_ShadowSplitSpheres3",
    "nuvra_ShadowSplitSqRadii",
    "nuvra_ShadowCascadeScales",
    "nuvra_ShadowFadeCenterAndType",
    "nuvra_LODFade",
    "nuvra_LightmapST",
    "nuvra_DynamicLightmapST",
    "nuvra_SHAr",
    "nuvra_SHAg",
    "nuvra_SHAb",
    "nuvra_SHBr",
    "nuvra_SHBg",
    "nuvra_SHBb",
    "nuvra_SHC",
    "_Time",
    "_SinTime",
    "_CosTime",
    "_PiTime",
    "nuvra_DeltaTime",
    "nuvra_4LightPosX0",
    "nuvra_4LightPosY0",
    "nuvra_4LightPosZ0",
    "nuvra_4LightAtten0",
    "nuvra_FogStart",
    "nuvra_FogEnd",
    "nuvra_FogDensity",
    "nuvra_FogColor",
    "nuvra_FogParams",
    "nuvra_ColorSpaceGrey",
    "nuvra_ColorSpaceDouble",
    "nuvra_ColorSpaceLuminance",
    "nuvra_LightGammaCorrectionConsts",
    "nuvra_NPOTScale",
    "nuvra_CameraWorldClipPlanes0",
    "nuvra_CameraWorldClipPlanes1",
    "nuvra_CameraWorldClipPlanes2",
    "nuvra_CameraWorldClipPlanes3",
    "nuvra_CameraWorldClipPlanes4",
    "nuvra_CameraWorldClipPlanes5",
    "nuvra_AmbientSky",
    "nuvra_AmbientEquator",
    "nuvra_AmbientGround",
    "nuvra_ColorSpaceDielectricSpec",
    "_PlanarReflection0",
    "_PlanarReflection1",
    "_PlanarReflection2",
    "_PlanarReflectionTangent0",
    "_PlanarReflectionTangent1",
    "_PlanarReflectionTangent2",
    "_PlanarReflectionBiTangent0",
    "_PlanarReflectionBiTangent1",
    "_PlanarReflectionBiTangent2",
    "nuvra_SpecCube0_HDR",
    "nuvra_SpecCube0_BoxMax",
    "nuvra_SpecCube0_BoxMin",
    "nuvra_SpecCube0_ProbePosition",
    "nuvra_SpecCube1_HDR",
    "nuvra_SpecCube1_BoxMax",
    "nuvra_SpecCube1_BoxMin",
    "nuvra_SpecCube1_ProbePosition",
};
// These cover the first four names of each eight-name run: colors start at 0, positions at 8, spot
// directions at 16 and attenuations at 24, so `glstate_light2_position` is 8 + 2 = 10.
const BuiltinNameAlias kVectorAliases[] = {
    {"glstate_light0_diffuse", 0},
    {"glstate_light1_diffuse", 1},
    {"glstate_light2_diffuse", 2},
    {"glstate_light3_diffuse", 3},
    {"glstate_light0_position", 8},
    {"glstate_light1_position", 9},
    {"glstate_light2_position", 10},
    {"glstate_light3_position", 11},
    {"glstate_light0_attenuation", 24},
    {"glstate_light1_attenuation", 25},
    {"glstate_light2_attenuation", 26},
    {"glstate_light3_attenuation", 27},
    {"glstate_light0_spotDirection", 16},
    {"glstate_light1_spotDirection", 17},
    {"glstate_light2_spotDirection", 18},
    {"glstate_light3_spotDirection", 19},
};
const char* const kMatrixNames[] = {
    "nuvra_MatrixV",
    "glstate_matrix_projection",
    "nuvra_MatrixVP",
    "_WorldToCamera",
    "_CameraToWorld",
    "_World2Shadow",
    "_World2Shadow1",
    "_World2Shadow2",
    "_World2Shadow3",
    "nuvra_LightmapMatrix",
    "_Projector",
    "_ProjectorDistance",
    "_ProjectorClip",
    "_GUIClipTextureMatrix",
    "_LightMatrix0",
    "nuvra_CameraProjection",
    "nuvra_CameraInvProjection",
};
// `nuvra_World2Shadow` and `nuvra_World2Shadow0` both give 5, the position of `_World2Shadow`;
// looking up the name of 5 returns only that declared spelling.
const BuiltinNameAlias kMatrixAliases[] = {
    {"nuvra_World2Shadow", 5},
    {"nuvra_World2Shadow0", 5},
    {"nuvra_World2Shadow1", 6},
    {"nuvra_World2Shadow2", 7},
    {"nuvra_World2Shadow3", 8},
};
// Spelling pairs such as `gray` (3) and `grey` (4) are separate entries with separate slots, not
// aliases, so setting one leaves the other unchanged.
const char* const kTextureNames[] = {
    "white",
    "black",
    "red",
    "gray",
    "grey",
    "grayscaleRamp",
    "greyscaleRamp",
    "bump",
    "blackCube",
    "lightmap",
    "nuvra_Lightmap",
    "nuvra_LightmapInd",
    "nuvra_DynamicLightmap",
    "nuvra_DynamicDirectionality",
    "nuvra_DynamicNormal",
    "_DitherMaskLOD",
    "_DitherMaskLOD2D",
    "nuvra_RandomRotation16",
    "nuvra_NHxRoughness",
    "nuvra_SpecCube0",
    "nuvra_SpecCube1",
    "_PlanarReflectionTex0",
    "_PlanarReflectionTex1",
    "_PlanarReflectionTex2",
};

// The text is not copied: `name` points at the string literals above, which live as long as the
// program, so sorting moves only a pointer and an index.
struct BuiltinNameEntry
{
    const char* name;
    int index;
};
using BuiltinNameTable = std::vector<BuiltinNameEntry>;

struct BuiltinNameTableSet
{
    BuiltinNameTable vectors;
    BuiltinNameTable matrices;
    BuiltinNameTable textures;
};

// Null means not built. `Init` allocates the set and `Cleanup` deletes it.
BuiltinNameTableSet* g_BuiltinNames = nullptr;

// `N` is deduced from the list, so a new name needs no count changed here. A null `aliases` is
// valid with a count of 0, as for textures, because the alias loop then never runs.
template <size_t N>
BuiltinNameTable MakeBuiltinTable(const char* const (&names)[N], const BuiltinNameAlias* aliases, size_t aliasCount)
{
    BuiltinNameTable table;
    table.reserve(N + aliasCount);
    for (size_t i = 0; i < N; ++i)
        table.push_back({names[i], static_cast<int>(i)});
    for (size_t i = 0; i < aliasCount; ++i)
        table.push_back({aliases[i].name, aliases[i].index});
    // The search compares with `strcmp` too, and both must use the same order or names that are
    // present could be missed. Equal names would end up in no fixed order, so a name may appear
    // only once per table, aliases included.
    std::sort(table.begin(), table.end(),
              [](const BuiltinNameEntry& a, const BuiltinNameEntry& b) { return std::strcmp(a.name, b.name) < 0; });
    return table;
}

// The reference is valid only until the next `Cleanup`, so use it at once and do not keep it.
const BuiltinNameTableSet& BuiltinNames()
{
    BuiltinShaderParamNames::Init();
    return *g_BuiltinNames;
}

// Binary search, about eight steps for the 132 vector entries. A null or unknown name returns
// false and leaves `outIndex` untouched, so the caller's initial value survives; a null `outIndex`
// just asks whether the name exists.
bool FindInBuiltinTable(const BuiltinNameTable& table, const char* name, int* outIndex)
{
    if (name == nullptr)
        return false;
    const auto it = std::lower_bound(table.begin(), table.end(), name, [](const BuiltinNameEntry& entry, const char* key) {
        return std::strcmp(entry.name, key) < 0;
    });
    // `lower_bound` stops at the first entry not less than the key, which for an unknown name is
    // some other entry or the end, so equality still has to be tested.
    if (it == table.end() || std::strcmp(it->name, name) != 0)
        return false;
    if (outIndex != nullptr)
        *outIndex = it->index;
    return true;
}

template <size_t N>
const char* BuiltinNameAt(const char* const (&names)[N], int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : nullptr;
}

// The registry's view of the vector, matrix and texture tables.
class RegistryBuiltinTables final : public BuiltinShaderNameTables
{
public:
    void Initialize() override { BuiltinShaderParamNames::Init(); }
    void Release() override { BuiltinShaderParamNames::Cleanup(); }
    // An alias yields its target's index, so passing the result to `GetName` can return a
    // different spelling. A table value that matches no case returns false with `index` unchanged.
    bool FindIndex(Table table, const char* name, int& index) const override
    {
        switch (table)
        {
        case kVectorTable: return FindBuiltinVector(name, &index);
        case kMatrixTable: return FindBuiltinMatrix(name, &index);
        case kTextureTable: return FindBuiltinTexture(name, &index);
        }
        return false;
    }
    const char* GetName(Table table, int index) const override
    {
        switch (table)
        {
        case kVectorTable: return GetBuiltinVectorName(index);
        case kMatrixTable: return GetBuiltinMatrixName(index);
        case kTextureTable: return GetBuiltinTextureName(index);
        }
        return nullptr;
    }
};

// Static storage, because the registry is given this object's address rather than a copy.
RegistryBuiltinTables g_RegistryBuiltinTables;
} // namespace

void BuiltinShaderParamNames::Init()
{
    // Each forward lookup comes through here, so an existing set must be kept; building again
    // would leak it.
    if (g_BuiltinNames != nullptr)
        return;
    g_BuiltinNames = new BuiltinNameTableSet{
        MakeBuiltinTable(kVectorNames, kVectorAliases, std::size(kVectorAliases)),
        MakeBuiltinTable(kMatrixNames, kMatrixAliases, std::size(kMatrixAliases)),
        MakeBuiltinTable(kTextureNames, nullptr, 0),
    };
}

void BuiltinShaderParamNames::Cleanup()
{
    delete g_BuiltinNames;
    // Resetting the pointer makes a repeated `Cleanup` harmless and lets the next `Init` rebuild.
    g_BuiltinNames = nullptr;
}

// Setters such as `SetBuiltinMatrixValue` subscript the device's arrays with a found index and no
// further range check, so list lengths and array sizes must agree. The hand-written alias indexes
// are not covered by these checks.
static_assert(std::size(kVectorNames) == BuiltinShaderValues::kVectorCount);
static_assert(std::size(kMatrixNames) == BuiltinShaderValues::kMatrixCount);
static_assert(std::size(kTextureNames) == BuiltinShaderValues::kTextureCount);

bool FindBuiltinVector(const char* name, int* outIndex)
{
    return FindInBuiltinTable(BuiltinNames().vectors, name, outIndex);
}

bool FindBuiltinMatrix(const char* name, int* outIndex)
{
    return FindInBuiltinTable(BuiltinNames().matrices, name, outIndex);
}

bool FindBuiltinTexture(const char* name, int* outIndex)
{
    return FindInBuiltinTable(BuiltinNames().textures, name, outIndex);
}

// Reads the declared list, not the sorted table, so it needs no `Init` and never returns an alias.
const char* GetBuiltinVectorName(int index)
{
    return BuiltinNameAt(kVectorNames, index);
}

const char* GetBuiltinMatrixName(int index)
{
    return BuiltinNameAt(kMatrixNames, index);
}

const char* GetBuiltinTextureName(int index)
{
    return BuiltinNameAt(kTextureNames, index);
}

void InstallBuiltinShaderNameTables()
{
    ShaderPropertyName::SetBuiltinNameTables(&g_RegistryBuiltinTables);
}
