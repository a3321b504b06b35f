/*
 * Checks the tables that turn built-in shader parameter names into slot indices, together with the
 * property IDs, matrix bindings and vector values addressed through such names. Names match by
 * exact spelling, and several spellings may lead to one slot, so a value written through an alias
 * appears at the same index as one written through the main name. The property ID of a built-in
 * vector, matrix or texture carries its kind in the top two bits and its slot in the low bits.
 * Instance matrices stand apart, with a finder and a binding table of their own. Only the test of
 * vector values sets up a device, because the values are kept there.
 */
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/BuiltinInstanceMatrixNames.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/BuiltinShaderValues.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
TEST(BuiltinShaderParamNamesTest, NamesAndAliasesFindTheirIndices)
{
    const struct
    {
        // The finders share one signature, so a single loop can cover vectors, matrices, instance
        // matrices and textures.
        bool (*find)(const char*, int*);
        const char* name;
        int index; // -1: not found
    } cases[] = {
        {&FindBuiltinVector, "glstate_light2_position", 10},
        {&FindBuiltinVector, "nuvra_LightPosition2", 10},
        {&FindBuiltinVector, "nuvra_SpecCube1_ProbePosition", 115},
        {&FindBuiltinVector, "glstate_light3_spotDirection", 19},
        {&FindBuiltinVector, "nuvra_lightposition2", -1},
        {&FindBuiltinMatrix, "nuvra_World2Shadow", 5},
        {&FindBuiltinMatrix, "nuvra_World2Shadow0", 5},
        {&FindBuiltinMatrix, "_World2Shadow3", 8},
        {&FindBuiltinMatrix, "nuvra_CameraInvProjection", 16},
        {&FindBuiltinMatrix, "glstate_matrix_mvp", -1},
        {&FindBuiltinInstanceMatrix, "glstate_matrix_mvp", 0},
        {&FindBuiltinInstanceMatrix, "glstate_matrix_invtrans_modelview0", 5},
        {&FindBuiltinTexture, "white", 0},
        {&FindBuiltinTexture, "White", -1},
        {&FindBuiltinTexture, "_PlanarReflectionTex2", 23},
        {&FindBuiltinTexture, "", -1},
        {&FindBuiltinTexture, nullptr, -1},
    };
    for (const auto& c : cases)
    {
        // Set again for each row, so that an index left by the row before cannot pass for a
        // result. A miss has to end with -1, a hit has to overwrite it.
        int index = -1;
        // The last name is null, which must not be streamed as a string, so the message puts a
        // word in its place.
        EXPECT_EQ(c.find(c.name, &index), c.index >= 0) << (c.name ? c.name : "null");
        EXPECT_EQ(index, c.index) << (c.name ? c.name : "null");
    }
    // The index is optional: a caller that only asks whether a name is built in may pass null.
    EXPECT_TRUE(FindBuiltinVector("_Time", nullptr));

    // The way back gives one fixed spelling per slot, whichever alias found it: slot 10 answers
    // with the nuvra_ name and matrix 5 with _World2Shadow.
    EXPECT_STREQ(GetBuiltinVectorName(10), "nuvra_LightPosition2");
    EXPECT_STREQ(GetBuiltinMatrixName(5), "_World2Shadow");
    EXPECT_STREQ(GetBuiltinTextureName(0), "white");
    EXPECT_STREQ(GetBuiltinInstanceMatrixName(1), "glstate_matrix_modelview0");
    // Vector 115 was found above and 116 has no name. Both an index past the end and a negative
    // one give null.
    EXPECT_EQ(GetBuiltinVectorName(116), nullptr);
    EXPECT_EQ(GetBuiltinTextureName(-1), nullptr);
}

// The tag is 0x40000000 for vectors, 0x80000000 for matrices and 0xC0000000 for textures. Light
// position 2 is slot 10, so both its spellings give 0x4000000A.
TEST(BuiltinShaderParamNamesTest, PropertyIdsOfBuiltinNamesAreTagged)
{
    EXPECT_EQ(static_cast<uint32_t>(ShaderPropertyName::NameToID("glstate_light2_position")), 10u | 0x40000000u);
    EXPECT_EQ(static_cast<uint32_t>(ShaderPropertyName::NameToID("nuvra_LightPosition2")), 10u | 0x40000000u);
    EXPECT_EQ(static_cast<uint32_t>(ShaderPropertyName::NameToID("nuvra_World2Shadow0")), 5u | 0x80000000u);
    EXPECT_EQ(static_cast<uint32_t>(ShaderPropertyName::NameToID("bump")), 7u | 0xC0000000u);
    // Instance matrices and unknown spellings are ordinary names.
    const int32_t mvp = ShaderPropertyName::NameToID("glstate_matrix_mvp");
    EXPECT_EQ(static_cast<uint32_t>(mvp) & ShaderPropertyName::kTagMask, 0u);
    EXPECT_EQ(static_cast<uint32_t>(ShaderPropertyName::NameToID("White")) & ShaderPropertyName::kTagMask, 0u);
    // The ID is put together by hand from slot 60 and the vector tag, so the name has to come from
    // the built-in table and not from an earlier NameToID call.
    EXPECT_STREQ(ShaderPropertyName::GetName(static_cast<int32_t>(60u | 0x40000000u)), "nuvra_LODFade");
}

// The name picks the element of the array: _World2Object fills element 3 and leaves its neighbour
// at the unbound gpuIndex of -1.
TEST(BuiltinShaderParamNamesTest, InstanceMatrixBindingsAreSetByName)
{
    BuiltinMatrixBinding bindings[kBuiltinInstanceMatrixCount];
    EXPECT_TRUE(BindBuiltinInstanceMatrix(bindings, "_World2Object", 12, 3, 4, 0x10005));
    EXPECT_EQ(bindings[3].gpuIndex, 12);
    EXPECT_EQ(bindings[3].rows, 3);
    EXPECT_EQ(bindings[3].columns, 4);
    EXPECT_EQ(bindings[3].constantBuffer, 0x10005);
    EXPECT_EQ(bindings[2].gpuIndex, -1);
    // _World2Shadow is a built-in matrix but not an instance matrix, so the binding is refused.
    EXPECT_FALSE(BindBuiltinInstanceMatrix(bindings, "_World2Shadow", 1, 4, 4, 0));
}
// A lookup remembered by the address of the name alone would send the second name's value to the
// first name's slot, since both are held in the same buffer.
TEST(BuiltinShaderParamNamesTest, VectorValuesFollowTheNameTextNotItsAddress)
{
    // Has to exist before the first write or slot read, both of which go to the current device.
    ScopedShaderTestDevice device;
    auto slot = [](int index) { return GetGfxDevice().GetBuiltinValues().vectors[index]; };
    int harmonics = -1;
    ASSERT_TRUE(FindBuiltinVector("nuvra_SHAr", &harmonics));
    // One buffer holding one name after another: each write lands on the name it holds then.
    char name[64];
    std::strcpy(name, "nuvra_LightPosition2");
    SetBuiltinVectorValue(name, Vector4f(1, 2, 3, 4));
    SetBuiltinVectorValue(name, Vector4f(1, 2, 3, 5));
    std::strcpy(name, "nuvra_SHAr");
    SetBuiltinVectorValue(name, Vector4f(6, 7, 8, 9));
    EXPECT_EQ(slot(10)[3], 5.0f);
    EXPECT_EQ(slot(harmonics)[0], 6.0f);
    EXPECT_EQ(GetBuiltinVectorValue(name).w, 9.0f);
    // Only the case differs, so this is not the built-in name: its zeros must leave the slot at 6,
    // yet reading by the same spelling gives them back.
    std::strcpy(name, "nuvra_shar");
    SetBuiltinVectorValue(name, Vector4f(0, 0, 0, 0));
    EXPECT_EQ(slot(harmonics)[0], 6.0f);
    EXPECT_EQ(GetBuiltinVectorValue(name).w, 0.0f);
    // An alias writes its name's slot, however often.
    SetBuiltinVectorValue("glstate_light2_position", Vector4f(0, 0, 0, 10));
    SetBuiltinVectorValue("glstate_light2_position", Vector4f(0, 0, 0, 11));
    EXPECT_EQ(slot(10)[3], 11.0f);
    // By ID: a built-in vector's ID writes its slot; any other ID writes nothing.
    SetBuiltinVectorValueByID(ShaderPropertyName::NameToID("nuvra_SHAr"), Vector4f(12, 0, 0, 0));
    EXPECT_EQ(slot(harmonics)[0], 12.0f);
    // This ID carries matrix index 5, which must not be taken for vector slot 5.
    SetBuiltinVectorValueByID(ShaderPropertyName::NameToID("nuvra_World2Shadow0"), Vector4f(13, 13, 13, 13));
    SetBuiltinVectorValueByID(ShaderPropertyName::NameToID("White"), Vector4f(13, 13, 13, 13));
    // Tagged as a vector but with the largest index the mask allows, so it lies past the table and
    // has to be dropped.
    SetBuiltinVectorValueByID(static_cast<int32_t>(0x40000000u | ShaderPropertyName::kIndexMask), Vector4f(13, 0, 0, 0));
    // 13 is written only through the three refused IDs, so finding it in a slot would show that
    // one of them got through.
    for (int index = 0; index < BuiltinShaderValues::kVectorCount; ++index)
        EXPECT_NE(slot(index)[0], 13.0f) << index;
}
} // namespace
