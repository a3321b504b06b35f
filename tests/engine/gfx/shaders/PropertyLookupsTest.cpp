/*
 * Checks how a property ID is resolved to a value: from the device's built-in values, then a first
 * sheet, then the global sheet, and finally a default. Each lookup also writes a packed location
 * that tells which source answered and at which index. The fixture gives every test its own null
 * device and empty global state, because the lookups read both. The last two tests cover the
 * writing side, where time and colour space values are put into the built-in vector table that the
 * lookups read from.
 */
#include "engine/gfx/shaders/PropertyLookups.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/shaders/parser/ShaderModule.h"

#include <gtest/gtest.h>

#include <new>

namespace
{
using namespace Marliq;

// The source kind sits in the upper 32 bits of a location, which is why the tests below shift by
// 32 when the index does not matter. "Uninitialized" is for an invalid ID and "not found" for a
// valid ID that no source has; both carry no index.
constexpr uint64_t kUninitialized = MakePropertyLocation(kLocationUninitialized, kLocationNoIndex);
constexpr uint64_t kNotFound = MakePropertyLocation(kLocationNotFound, kLocationNoIndex);

// Fake clock for the time manager, in seconds. It is at file scope because the manager is given a
// plain function pointer, which cannot carry state of its own.
double s_LookupNow = 0.0;

double LookupNow()
{
    return s_LookupNow;
}

int32_t LookupID(const char* name)
{
    return ShaderPropertyName::NameToID(name);
}

int BuiltinVectorIndex(const char* name)
{
    int index = -1;
    EXPECT_TRUE(FindBuiltinVector(name, &index)) << name;
    return index;
}

// A global null device and fresh shader globals and global state for each test.
class PropertyLookupsTest : public testing::Test
{
protected:
    // An earlier device is destroyed before the new one is installed. The device is built in place
    // in memory from the engine's allocator, so it has to go through DestroyGfxDevice and not
    // through delete. TearDown runs in the opposite order: global state, shader globals, then the
    // device.
    void SetUp() override
    {
        DestroyGfxDevice();
        void* memory = AllocateMemory(sizeof(NullGfxDevice), alignof(NullGfxDevice), kMemGfxDevice);
        SetGfxDevice(new (memory) NullGfxDevice());
        InitializeShaderGlobals();
        GlobalShaderState::Destroy();
    }
    void TearDown() override
    {
        GlobalShaderState::Destroy();
        CleanupShaderGlobals();
        DestroyGfxDevice();
    }

    BuiltinShaderValues& Builtins() { return GetGfxDevice().GetBuiltinValues(); }
};
} // namespace

TEST_F(PropertyLookupsTest, ValuesComeFromBuiltinsThenFirstThenGlobalSheet)
{
    GlobalShaderState& global = GetGlobalShaderState();
    PropertySheet first(kMemShader);
    const int32_t own = LookupID("_LookupOwn");
    const int32_t shared = LookupID("_LookupShared");
    const int32_t time = LookupID("_Time");
    // The ID of a built-in name carries tag bits. The checks on "_Time" rest on this, so the test
    // stops here if the tag is missing.
    ASSERT_NE(uint32_t(time) & ShaderPropertyName::kTagMask, 0u);
    // Takes float index 0, so that "_LookupOwn" gets index 1 and its location cannot be mistaken
    // for one with a zero index.
    first.SetFloat(LookupID("_Pad"), 9);
    first.SetFloat(own, 1.5f);
    first.SetFloat(shared, 2.5f);
    // "_Time" is set in both sheets to 7 and 8 on purpose: the built-in 0.25 must win over both. A
    // float lookup of a built-in vector reads its first component.
    first.SetFloat(time, 7.0f);
    global.GetGlobalProperties().SetFloat(shared, 3.5f);
    global.GetGlobalProperties().SetFloat(time, 8.0f);
    global.GetGlobalProperties().SetVector(LookupID("_GlobalOnly"), Vector4f(1, 2, 3, 4));
    float* builtin = Builtins().vectors[BuiltinVectorIndex("_Time")];
    builtin[0] = 0.25f;

    uint64_t location = 0;
    EXPECT_EQ(LookupFloatProperty(&first, global, -1, &location), 0.0f);
    EXPECT_EQ(location, kUninitialized);
    EXPECT_EQ(LookupFloatProperty(&first, global, time, &location), 0.25f);
    EXPECT_EQ(location, MakePropertyLocation(kLocationBuiltin, BuiltinVectorIndex("_Time")));
    EXPECT_EQ(LookupFloatProperty(&first, global, own, &location), 1.5f);
    EXPECT_EQ(location, MakePropertyLocation(kLocationFirstSheet, 1));
    EXPECT_EQ(LookupFloatProperty(&first, global, shared, &location), 2.5f);
    // The first sheet may be null; the search then goes on to the global sheet, where
    // "_LookupShared" was the first float added and so has index 0.
    EXPECT_EQ(LookupFloatProperty(nullptr, global, shared, &location), 3.5f);
    EXPECT_EQ(location, MakePropertyLocation(kLocationGlobalSheet, 0));
    EXPECT_EQ(LookupFloatProperty(&first, global, LookupID("_LookupMissing"), &location), 0.0f);
    EXPECT_EQ(location, kNotFound);

    const LookupVector v = LookupVectorProperty(&first, global, LookupID("_GlobalOnly"), &location);
    EXPECT_EQ(v.v[3], 4.0f);
    EXPECT_EQ(location >> 32, uint64_t(kLocationGlobalSheet));
    // Lookups match the kind as well as the name: the float in the first sheet is ignored, and the
    // result is a zero vector with the not-found location.
    const LookupVector none = LookupVectorProperty(&first, global, own, &location); // a float, not a vector
    EXPECT_EQ(none.v[0], 0.0f);
    EXPECT_EQ(location, kNotFound);
    // A missing matrix comes back as the identity, not as zeros: elements 0 and 5 lie on the
    // diagonal, element 1 does not.
    const LookupMatrix m = LookupMatrixProperty(&first, global, LookupID("_LookupMatrix"), &location);
    EXPECT_EQ(m.m[0], 1.0f);
    EXPECT_EQ(m.m[5], 1.0f);
    EXPECT_EQ(m.m[1], 0.0f);
    EXPECT_EQ(location, kNotFound);
    EXPECT_EQ(LookupBufferProperty(&first, global, LookupID("_LookupBuffer"), &location), 0);
    EXPECT_EQ(location, kNotFound);
}

TEST_F(PropertyLookupsTest, TexturesFollowDimensionsRedirectsAndDefaults)
{
    GlobalShaderState& global = GetGlobalShaderState();
    int whiteIndex = -1;
    ASSERT_TRUE(FindBuiltinTexture("white", &whiteIndex));
    BuiltinTextureSlot& white = Builtins().textures[whiteIndex];
    white.textureID = 42;
    white.dimension = kTexDim2D;

    PropertySheet first(kMemShader);
    const int32_t main = LookupID("_LookupMain");
    const int32_t cube = LookupID("_LookupCube");
    // No texture bound; its default texture "white" is a built-in one.
    first.GetOrAddTextureSlot(main).slot->InitFromDefault("white", kTexDim2D);
    first.SetTextureFromID(cube, 7, 4, 4, 0.25f, 0.25f, 1, 1);
    // SetTextureFromID leaves the entry as a 2D texture, so the slot is set again with the same ID
    // 7 but the cube dimension. The global sheet's texture 9 stays 2D, which lets the wanted
    // dimension decide between the two.
    first.GetOrAddTextureSlot(cube).slot->SetTexture(7, kTexDimCube, nullptr, -1);
    global.GetGlobalProperties().SetTextureFromID(cube, 9, 4, 4, 0.25f, 0.25f, 1, 1);

    uint64_t location = 0;
    LookupTexture found = LookupTextureProperty(&first, global, main, kTexDim2D, &location);
    // A redirect to a built-in texture is reported through `builtin` and a built-in location,
    // although the search started at a slot in the first sheet.
    EXPECT_EQ(found.builtin, &white);
    EXPECT_EQ(location, MakePropertyLocation(kLocationBuiltin, uint32_t(whiteIndex)));

    found = LookupTextureProperty(&first, global, cube, kTexDimAny, &location);
    ASSERT_NE(found.slot, nullptr);
    EXPECT_EQ(found.slot->GetTextureID(), 7);
    EXPECT_EQ(location >> 32, uint64_t(kLocationFirstSheet));

    // Wanting 2D skips the cube entry and takes the global sheet's 2D texture.
    found = LookupTextureProperty(&first, global, cube, kTexDim2D, &location);
    ASSERT_NE(found.slot, nullptr);
    EXPECT_EQ(found.slot->GetTextureID(), 9);
    EXPECT_EQ(location >> 32, uint64_t(kLocationGlobalSheet));

    // When nothing matches, the slot is still not null: it is the shared default for the wanted
    // dimension, and only the location tells that the property was missing.
    found = LookupTextureProperty(&first, global, LookupID("_LookupNone"), kTexDim3D, &location);
    EXPECT_EQ(found.slot, GetDefaultTextureSlot(kTexDim3D));
    EXPECT_EQ(found.slot->GetDeclaredDimension(), kTexDim3D);
    EXPECT_EQ(found.slot->GetDefaultTexture(), -1);
    EXPECT_EQ(location, kNotFound);
    EXPECT_EQ(LookupTextureProperty(&first, global, -1, kTexDimAny, &location).slot, GetDefaultTextureSlot(5));
}

TEST_F(PropertyLookupsTest, BuiltinTimeAndColourSpaceValues)
{
    BuiltinShaderValues values;
    // The arguments are time 2, delta 1 and smoothed delta 0.001. Both deltas are clamped to the
    // range 0.005 to 0.2 and stored next to their reciprocals: 1 becomes 0.2 and 5, 0.001 becomes
    // 0.005 and 200. The lower bound also keeps a zero delta from being divided by. "_Time" holds
    // scaled times, here 2 / 20 = 0.1 first and 2 * 3 = 6 last.
    WriteBuiltinTimeValues(values, 2.0f, 1.0f, 0.001f, kLinearColorSpace);
    const float* delta = values.vectors[BuiltinVectorIndex("nuvra_DeltaTime")];
    EXPECT_FLOAT_EQ(delta[0], 0.2f);
    EXPECT_FLOAT_EQ(delta[1], 5.0f);
    EXPECT_FLOAT_EQ(delta[2], 0.005f);
    EXPECT_FLOAT_EQ(delta[3], 200.0f);
    const float* time = values.vectors[BuiltinVectorIndex("_Time")];
    EXPECT_FLOAT_EQ(time[0], 0.1f);
    EXPECT_FLOAT_EQ(time[3], 6.0f);
    const float* spec = values.vectors[BuiltinVectorIndex("nuvra_ColorSpaceDielectricSpec")];
    EXPECT_EQ(spec[0], 0.0400020517f);
    // The last component is one minus the first, compared exactly, so the two always add up to 1.
    EXPECT_EQ(spec[3], 1.0f - 0.0400020517f);
    EXPECT_FLOAT_EQ(spec[3], 0.959997952f);
    // Gamma constants only for colour space 0; -1 takes the other column.
    WriteBuiltinTimeValues(values, 0, 0, 0, kGammaColorSpace);
    EXPECT_EQ(values.vectors[BuiltinVectorIndex("nuvra_LightGammaCorrectionConsts")][2], 97.005867f);
    EXPECT_EQ(values.vectors[BuiltinVectorIndex("nuvra_ColorSpaceGrey")][0], 0.5f);
    WriteBuiltinTimeValues(values, 0, 0, 0, kUninitializedColorSpace);
    EXPECT_EQ(values.vectors[BuiltinVectorIndex("nuvra_LightGammaCorrectionConsts")][2], 8.0f);

    // Through the device: with no time manager the deltas are the clamped zero.
    UpdateBuiltinTimeValues(4.0f);
    EXPECT_FLOAT_EQ(Builtins().vectors[BuiltinVectorIndex("_Time")][1], 4.0f);
    EXPECT_FLOAT_EQ(Builtins().vectors[BuiltinVectorIndex("nuvra_DeltaTime")][0], 0.005f);
}

TEST_F(PropertyLookupsTest, UpdateTakesTheTimeManagersDeltaClamped)
{
    Nuvra::TimeManager manager(kMemBaseObject, kCreateObjectDefault);
    s_LookupNow = 10.0;
    manager.SetRealTimeSource(&LookupNow);
    manager.Reset();
    // Raised so that the one-second frames below are not cut short by the manager; the clamp to
    // 0.2 then has to come from UpdateBuiltinTimeValues.
    manager.SetMaximumTimestep(10.0f);
    manager.ResetTime(true);
    for (int frame = 0; frame < 4; ++frame)
    {
        s_LookupNow += 1.0;
        manager.Update();
    }
    ASSERT_FLOAT_EQ(manager.GetDeltaTime(), 1.0f);
    // The manager lives on the stack, so the earlier pointer is put back right after the update
    // and before any check. Otherwise the context would keep a pointer to a destroyed object after
    // the test.
    Nuvra::Object* previous = GetManagerPtrFromContext(ManagerContext::kTimeManager);
    SetManagerInContext(ManagerContext::kTimeManager, &manager);
    // A negative time asks for the manager's own time since level load, whereas the 4.0 passed in
    // the previous test is used as given.
    UpdateBuiltinTimeValues(-1.0f);
    SetManagerInContext(ManagerContext::kTimeManager, previous);

    const float* delta = Builtins().vectors[BuiltinVectorIndex("nuvra_DeltaTime")];
    EXPECT_FLOAT_EQ(delta[0], 0.2f);
    EXPECT_FLOAT_EQ(delta[1], 5.0f);
    EXPECT_FLOAT_EQ(Builtins().vectors[BuiltinVectorIndex("_Time")][1], float(manager.GetTimeSinceLevelLoad()));
}
