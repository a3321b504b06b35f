// The shader name map: lookups by name with the legacy replacement names, ties between shaders
// of one name, the dependency-aware lookup of the shader build (baked and unbaked), its stored
// layout and the transfer flag that leaves the map out.
#include "engine/gfx/shaders/ScriptMapper.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/SubShader.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"

#include <gtest/gtest.h>

#include <string>


namespace
{
// Adds to the shared fixture a way to make small registered shaders; everything made through it is
// destroyed by the fixture's TearDown.
class ScriptMapperTest : public ShaderAssetTest::ShaderAssetFixture
{
protected:
    // Builds a one-pass shader and enters it in the fixture's map. The LOD goes into the text so
    // that a test can recognise the subshader later, as the fallback test does with 300.
    Shader* Named(const std::string& name, int lod = 0)
    {
        return AddShader(ShaderAssetTest::ShaderText(name, "SubShader { LOD " + std::to_string(lod) + " " + ShaderAssetTest::PassText() + " }"));
    }
};
} // namespace

TEST_F(ScriptMapperTest, NamesAreExactAndLegacyNamesAreReplacedOnce)
{
    EXPECT_EQ(ClassIDFromName("ScriptMapper"), 94);
    EXPECT_EQ(GetBaseClassID(94), 6);
    EXPECT_EQ(GetScriptMapper(), mapper);
    Shader* diffuse = Named("Legacy Shaders/Diffuse");
    Shader* skybox = Named("Skybox/6 Sided");
    struct Case
    {
        const char* name;
        Shader* expected;
    };
    // A leading space is accepted in the old name "Diffuse", but a trailing space or another
    // letter case finds nothing. "RenderFX/Skybox" leads to "Skybox/6 Sided", whose capital S must
    // still match when it is asked for directly.
    const Case cases[] = {
        {"Legacy Shaders/Diffuse", diffuse},
        {"Diffuse", diffuse},
        {" Diffuse", diffuse},
        {"diffuse", nullptr},
        {"Diffuse ", nullptr},
        {"RenderFX/Skybox", skybox},
        {"Skybox/6 sided", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapper->FindShader(c.name), c.expected) << "'" << c.name << "'";
    // The replacement is given without regard to the map: neither splatmap shader was added here.
    // A name that is itself a replacement gives null, so no second replacement follows.
    EXPECT_STREQ(ScriptMapper::GetLegacyShaderReplacement("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"),
                 "Hidden/TerrainEngine/Splatmap/Diffuse-AddPass");
    EXPECT_EQ(ScriptMapper::GetLegacyShaderReplacement("Legacy Shaders/Diffuse"), nullptr);
}

TEST_F(ScriptMapperTest, TiesGoToTheLastVisibleShader)
{
    Shader* a = Named("Tied", 1);
    Shader* b = Named("Tied", 2);
    // The index holds shaders of one name in ascending instance-ID order.
    Shader* first = a->GetInstanceID() < b->GetInstanceID() ? a : b;
    Shader* second = first == a ? b : a;
    // With both visible, the search does not stop at the first match; the shader with the higher
    // instance ID wins.
    EXPECT_EQ(mapper->FindShader("Tied"), second);
    // Hiding the higher one makes the lookup settle for the visible shader before it.
    second->SetHideFlags(61);
    EXPECT_EQ(mapper->FindShader("Tied"), first);
    first->SetHideFlags(61);
    second->SetHideFlags(0);
    EXPECT_EQ(mapper->FindShader("Tied"), second);
    // A hidden shader is taken when it is the first to resolve.
    second->SetHideFlags(61);
    // Both are hidden now. The first match is kept, because a later hidden shader does not
    // displace it.
    EXPECT_EQ(mapper->FindShader("Tied"), first);
    // Once the lower shader is gone, the hidden second one is the first that resolves. TearDown
    // looks objects up by ID and skips this one, since its ID then gives null.
    DestroySingleObject(first);
    EXPECT_EQ(mapper->FindShader("Tied"), second);
}

TEST_F(ScriptMapperTest, UnbakedLookupsRecordEachShaderOnce)
{
    Shader* diffuse = Named("Legacy Shaders/Diffuse");
    DynamicArray<int32_t> list;
    // With the last argument false the map is searched and the ID of the shader found is appended
    // to the list.
    EXPECT_EQ(ScriptMapper::FindShaderForDependency("Diffuse", &list, false), diffuse);
    // The full name leads to the same shader as the legacy one. Its ID is already listed, so the
    // size stays 1.
    EXPECT_EQ(ScriptMapper::FindShaderForDependency("Legacy Shaders/Diffuse", &list, false), diffuse);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], diffuse->GetInstanceID());
    // A miss leaves the list as it was.
    EXPECT_EQ(ScriptMapper::FindShaderForDependency("Missing", &list, false), nullptr);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(ScriptMapperTest, BakedLookupsSearchOnlyTheirList)
{
    // MakeShader does not enter the shader in the map, so a hit below can come from the list
    // alone. "Mapped Only" is the reverse case: in the map but not in the list.
    Shader* listed = MakeShader(ShaderAssetTest::ShaderText("Legacy Shaders/Diffuse", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    Named("Mapped Only");
    DynamicArray<int32_t> list;
    list.PushBack(987654); // resolves to nothing: skipped
    list.PushBack(listed->GetInstanceID());
    // Legacy names are replaced in the list search too: "Diffuse" matches the listed "Legacy
    // Shaders/Diffuse".
    EXPECT_EQ(ScriptMapper::FindShaderForDependency("Diffuse", &list, true), listed);
    EXPECT_EQ(ScriptMapper::FindShaderForDependency("Legacy Shaders/Diffuse", &list, true), listed);
    EXPECT_EQ(ScriptMapper::FindShaderForDependency("Mapped Only", &list, true), nullptr);
    // Baked lookups read the list without adding to it; the two entries are those pushed above.
    EXPECT_EQ(list.size(), 2u);
    // A listed shader whose parse is pending is parsed on the way.
    Shader* pending = MakeShader(ShaderAssetTest::ShaderText("Pending", ShaderAssetTest::UnsupportedSubShader()));
    // Puts the shader back into the state where its parse is still to be done. Its text has no
    // runnable pass and no fallback, yet the lookup returns it, since the match is by name and not
    // by support.
    pending->OnAfterLoadThreaded();
    list.PushBack(pending->GetInstanceID());
    ConsoleCapture console;
    EXPECT_EQ(ScriptMapper::FindShaderForDependency("Pending", &list, true), pending);
    EXPECT_FALSE(pending->IsParsePending());
}

TEST_F(ScriptMapperTest, FallbacksOfParsedShadersResolveThroughTheMap)
{
    Shader* diffuse = Named("Legacy Shaders/Diffuse", 300);
    // The only subshader of this text cannot run, so the single one counted below must come from
    // the fallback, and its LOD of 300 shows which shader that is.
    Shader* user = MakeShader(
        ShaderAssetTest::ShaderText("User", ShaderAssetTest::UnsupportedSubShader() + " Fallback \"Diffuse\""));
    ASSERT_TRUE(user->IsSupported());
    ASSERT_EQ(user->GetRuntimeShader()->GetSubShaderCount(), 1);
    EXPECT_EQ(user->GetRuntimeShader()->GetSubShader(0)->GetLOD(), 300);
    // Parsing an unbaked shader records the fallback it found as a dependency, under the resolved
    // shader's ID.
    ASSERT_EQ(user->GetDependencies().size(), 1u);
    EXPECT_EQ(user->GetDependencies()[0], diffuse->GetInstanceID());

    // Baked, the same text finds its fallback only in its own list.
    const std::string text = ShaderAssetTest::ShaderText("Baked", ShaderAssetTest::UnsupportedSubShader() + " Fallback \"Diffuse\"");
    Shader* baked = Keep(static_cast<Shader*>(
        Nuvra::Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault)));
    // This must come before SetScript, which parses at once and looks the fallback up while doing
    // so. MakeShader cannot be used here because it sets the script itself.
    baked->SetBaked(true);
    ConsoleCapture console;
    baked->SetScript(EngineString(text.data(), text.size()));
    EXPECT_FALSE(baked->IsSupported());
    EXPECT_TRUE(console.Contains("Shader 'Baked': fallback shader 'Diffuse' not found\n"));
    // The map held the fallback all along; the first parse failed because this list was empty. The
    // entry survives the next SetScript, so the same text now finds its fallback.
    baked->GetDependencies().PushBack(diffuse->GetInstanceID());
    baked->SetScript(EngineString(text.data(), text.size()));
    EXPECT_TRUE(baked->IsSupported());
}

TEST_F(ScriptMapperTest, StoredMapReadsBackAndTheSkipFlagLeavesItAlone)
{
    Shader* a = Named("Stored/A");
    Shader* b = Named("Stored/B");
    mapper->SetPreloadShaders(true);
    // Both names are 8 characters long and need no padding, so a pair takes 4 + 8 + 4 + 8 = 24
    // bytes and the whole map 4 + 48 + 1 = 53.
    const std::vector<uint8_t> bytes = Write(*mapper);
    // count, then per pair (file ID, path ID, name padded), then the bool without padding.
    ASSERT_EQ(bytes.size(), size_t(4 + 2 * (4 + 8 + 4 + 8) + 1));
    EXPECT_EQ(bytes.back(), 1);

    ScriptMapper* copy = Keep(static_cast<ScriptMapper*>(
        Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    Read(*copy, bytes);
    EXPECT_TRUE(copy->GetPreloadShaders());
    ASSERT_EQ(copy->GetObjectToName().size(), 2u);
    EXPECT_EQ(copy->FindShader("Stored/A"), a);
    EXPECT_EQ(copy->FindShader("Stored/B"), b);

    // With the flag and no preloading the map is neither written nor read.
    copy->SetPreloadShaders(false);
    DynamicArray<uint8_t> skipped;
    ASSERT_TRUE(WriteObjectToBuffer(*copy, skipped, ScriptMapper::kTransferSkipShaderMap));
    EXPECT_EQ(skipped.size(), 1u);
    // The single byte is the new preload value. The map precedes it in the layout, so the copy's
    // earlier value, false, decides that the map is skipped; the two entries stay and the bool
    // turns true.
    Read(*copy, std::vector<uint8_t>{1}, ScriptMapper::kTransferSkipShaderMap);
    EXPECT_TRUE(copy->GetPreloadShaders());
    EXPECT_EQ(copy->GetObjectToName().size(), 2u);
}

TEST_F(ScriptMapperTest, APointerStoredTwiceKeepsItsFirstName)
{
    Shader* shader = Named("First Name");
    // count 2: the same pointer under two names.
    std::vector<uint8_t> bytes;
    // Writes four bytes, lowest first: 2 becomes 02 00 00 00.
    auto put32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k)
            bytes.push_back(uint8_t(v >> (8 * k)));
    };
    // Writes the length, the characters and then zeros up to a multiple of 4 in the whole buffer.
    // "First Name" has 10 characters and gets 2 zeros, "Second Name" has 11 and gets 1.
    auto putName = [&](const std::string& name) {
        put32(uint32_t(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    };
    put32(2);
    for (const char* name : {"First Name", "Second Name"})
    {
        // The instance ID stands in the file ID field; the two zeros after it are the halves of
        // the 8-byte path ID.
        put32(uint32_t(shader->GetInstanceID()));
        put32(0);
        put32(0);
        putName(name);
    }
    bytes.push_back(0);
    Read(*mapper, bytes);
    // The second pair neither renames the first nor adds an entry.
    ASSERT_EQ(mapper->GetObjectToName().size(), 1u);
    EXPECT_EQ(mapper->FindShader("First Name"), shader);
    EXPECT_EQ(mapper->FindShader("Second Name"), nullptr);
}
