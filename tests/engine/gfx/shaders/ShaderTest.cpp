// The shader asset: parsing into its runtime shader or the error shader's, the stored layout,
// the shadow caster lookup, the pending-fallback lists, dropping and re-parsing, batching modes.
#include "engine/gfx/shaders/Shader.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/PassState.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "tools/serialize/SerializedFileBuilder.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>


namespace
{
// Gives the suite its own name. The error shader that the tests compare against comes from the
// fixture, which also makes it the default shader.
class ShaderTest : public ShaderAssetTest::ShaderAssetFixture
{
};

// For use in the child process of an exit test, where a failed expectation would not reach the
// parent. Each step passes its own code, so the exit status reported by the parent tells which
// step failed.
void Check(bool condition, int code)
{
    if (!condition)
        exit(code);
}

// Writes a resource file holding our error and clear shaders (under their fixed file IDs), then
// loads them through the built-in resources the way start-up does. In a child process: it makes
// the process-wide persistent manager. Exit 0 when every step answers as it should.
[[noreturn]] void LoadBuiltinShaders()
{
    // The child inherits the fixture's error shader as the default. With it cleared, GetDefault
    // below has to fetch the error shader from the resource file.
    Shader::SetDefault(nullptr);
    if (GetFileSystem() == nullptr)
        CreateFileSystem();
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal. Afterwards it holds the real directory name, used for the file path
    // and for the removal at the end.
    char pattern[] = "/tmp/builtin-shaders-XXXXXX";
    Check(mkdtemp(pattern) != nullptr, 2);
    const std::string path = std::string(pattern) + "/nuvra default resources";
    SerializedFileBuilder builder;
    // Builds a temporary shader, adds it to the file under the given ID and destroys it at once.
    // The file is written later, so nothing may depend on the shader object after AddObject
    // returns.
    auto add = [&](int64_t fileID, const char* name, const std::string& text) {
        Shader* shader = static_cast<Shader*>(ProduceObjectOfClass<Shader>(kMemShader, kCreateObjectFromLoadingThread));
        shader->SetName(name);
        shader->SetScriptText(EngineString(text.data(), text.size()));
        builder.AddObject(fileID, *shader);
        Nuvra::Object::DestroyPreparedObject(shader);
    };
    add(17, "Internal-ErrorShader",
        ShaderAssetTest::ShaderText("Hidden/InternalErrorShader", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    // Two passes where the error shader has one: the pass count checked under code 16 then tells
    // the two entries apart.
    add(68, "Internal-Clear",
        ShaderAssetTest::ShaderText("Hidden/InternalClear",
                                    "SubShader { " + ShaderAssetTest::PassText() + " " + ShaderAssetTest::PassText() + " }"));
    Check(builder.WriteToFile(path.c_str()), 3);
    PersistentManager& persistent = *CreatePathNamePersistentManager();
    // Redirects the library's fixed name to the temporary file. This has to be in place before the
    // first GetDefault, which is what looks for the shader.
    persistent.SetPathRemap("library/nuvra default resources", path.c_str());
    GetBuiltinResourceManager().RegisterResources();

    // The first call after the reset has to produce the shader. The checks after it see that the
    // default runtime shader and the pass state's error shader are both this shader's runtime
    // shader, and that a second call returns the same object.
    Shader* error = Shader::GetDefault();
    Check(error != nullptr, 10);
    Check(error->GetParsedName() == "Hidden/InternalErrorShader", 11);
    Check(Shader::GetDefaultRuntimeShader() == error->GetRuntimeShader() && error->GetRuntimeShader() != nullptr, 12);
    Check(Marliq::PassState::GetErrorShader() == error->GetRuntimeShader(), 13);
    Check(Shader::GetDefault() == error, 14);
    Shader* clear = Shader::GetClearShader();
    Check(clear != nullptr && clear != error && clear->IsSupported(), 15);
    Check(clear->GetRuntimeShader()->GetSubShader(0)->GetPassCount() == 2, 16);
    Check(Shader::GetClearShader() == clear, 17);
    GetBuiltinResourceManager().UnloadAll();
    // exit runs no destructors of local objects, so the resources are unloaded and the directory
    // is removed by hand before it.
    std::filesystem::remove_all(pattern);
    exit(0);
}
} // namespace

TEST_F(ShaderTest, TheErrorAndClearShadersLoadFromTheBuiltinResources)
{
    // The statement runs in a child process, so the cleared default and the persistent manager
    // made there do not reach the tests that follow in this one.
    EXPECT_EXIT(LoadBuiltinShaders(), testing::ExitedWithCode(0), "");
}

TEST_F(ShaderTest, ClassRecordAndErrorShaderBecomesTheDefault)
{
    EXPECT_EQ(ClassIDFromName("Shader"), 48);
    EXPECT_EQ(GetBaseClassID(48), 49);
    EXPECT_TRUE(error->IsSupported() == false); // its runtime shader is the default one
    EXPECT_EQ(Shader::GetDefault(), error);
    EXPECT_EQ(Shader::GetDefaultRuntimeShader(), error->GetRuntimeShader());
    EXPECT_EQ(Marliq::PassState::GetErrorShader(), error->GetRuntimeShader());
    // A shader made now starts on the default runtime shader until it parses.
    Shader* fresh = Keep(static_cast<Shader*>(
        Nuvra::Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault)));
    EXPECT_EQ(fresh->GetRuntimeShader(), error->GetRuntimeShader());
}

TEST_F(ShaderTest, UnsupportedTextsPrintTheirMessagesAndDrawWithTheErrorShader)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* firstMessage; // printed before the warning, or null
    };
    // Three routes to the same end: an unsupported subshader whose fallback cannot be found, an
    // unsupported subshader with no fallback, and a text that does not parse. Only the first has a
    // message of its own that must come before the common warning.
    const Case cases[] = {
        {"unknown fallback", ShaderAssetTest::ShaderText("Broken/A", ShaderAssetTest::UnsupportedSubShader() + " Fallback \"Nowhere\""),
         "Shader 'Broken/A': fallback shader 'Nowhere' not found\n"},
        {"no subshader left", ShaderAssetTest::ShaderText("Broken/B", ShaderAssetTest::UnsupportedSubShader()), nullptr},
        {"syntax error", ShaderAssetTest::ShaderText("Broken/C", "SubShader { }"), nullptr},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so the warning of one case cannot satisfy the search made
        // for the next.
        ConsoleCapture console;
        Shader* shader = MakeShader(c.text);
        const std::string text = console.Text();
        const size_t warning = text.find("WARNING: Shader Unsupported: '");
        ASSERT_NE(warning, std::string::npos) << c.what << ": " << text;
        // The order matters as well as the presence: the reason has to be printed ahead of the
        // warning that the default shader is used.
        if (c.firstMessage != nullptr)
        {
            const size_t first = text.find(c.firstMessage);
            ASSERT_NE(first, std::string::npos) << c.what;
            EXPECT_LT(first, warning) << c.what;
        }
        EXPECT_FALSE(shader->IsSupported()) << c.what;
        EXPECT_EQ(shader->GetRuntimeShader(), error->GetRuntimeShader()) << c.what;
    }
    // The warning names the parsed shader.
    ConsoleCapture console;
    MakeShader(ShaderAssetTest::ShaderText("Broken/Named", ShaderAssetTest::UnsupportedSubShader()));
    EXPECT_TRUE(console.Contains("Unsupported: 'Broken/Named' - Setting to default shader.\n"));
}

TEST_F(ShaderTest, ASupportedTextGetsItsOwnRuntimeShaderAndName)
{
    Shader* shader = MakeShader(ShaderAssetTest::ShaderText("Custom/Plain", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    EXPECT_TRUE(shader->IsSupported());
    // Supported means more than having a runtime shader, since an unsupported shader has one too:
    // the error shader's. The pointers must therefore differ.
    EXPECT_NE(shader->GetRuntimeShader(), error->GetRuntimeShader());
    EXPECT_STREQ(shader->GetName(), "Custom/Plain");
    EXPECT_EQ(shader->NamedScriptClass(), "Custom/Plain");
    // Setting a broken text switches it to the error shader and reports so.
    const std::string broken = ShaderAssetTest::ShaderText("Custom/Plain", ShaderAssetTest::UnsupportedSubShader());
    // SetScript parses at once. Its result and IsSupported both turn false without a further call,
    // although the text declares the same name as before.
    EXPECT_FALSE(shader->SetScript(EngineString(broken.data(), broken.size())));
    EXPECT_FALSE(shader->IsSupported());
}

TEST_F(ShaderTest, StoredFormKeepsDependenciesAndAlwaysSaysBaked)
{
    Shader* shader = MakeShader(ShaderAssetTest::ShaderText("Stored", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    shader->GetDependencies().PushBack(1234);
    shader->GetDependencies().PushBack(-56);
    // The flag is cleared on purpose: writing stores 1 whatever it says, which shows both in the
    // copy's IsBaked and in the stored byte checked at the end.
    shader->SetBaked(false);
    const std::vector<uint8_t> bytes = Write(*shader);

    Shader* copy = Keep(static_cast<Shader*>(
        Nuvra::Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault)));
    Read(*copy, bytes);
    // Read fills the stored fields. The parsed name and the support checked below belong to the
    // parsed state and are looked at only after this load step.
    copy->OnAfterLoad(kLoadModeFromFile);
    EXPECT_TRUE(copy->IsBaked());
    ASSERT_EQ(copy->GetDependencies().size(), 2u);
    EXPECT_EQ(copy->GetDependencies()[0], 1234);
    EXPECT_EQ(copy->GetDependencies()[1], -56);
    EXPECT_EQ(copy->GetParsedName(), "Stored");
    EXPECT_TRUE(copy->IsSupported());

    // The tail of the stream: count 2, two (instance ID, path ID 0) pointers, the bool padded.
    ASSERT_GE(bytes.size(), 4u + 2 * 12 + 4);
    // Steps back 32 bytes from the end: 4 for the count, 2 * 12 for the pointers (a 4-byte
    // instance ID and an 8-byte path ID each) and 4 for the padded bool. The bool is thus at
    // tail[28] and its padding at tail[29] to tail[31].
    const uint8_t* tail = bytes.data() + bytes.size() - (4 + 2 * 12 + 4);
    int32_t count = 0;
    std::memcpy(&count, tail, 4);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(tail[4 + 24], 1);
    // The bitwise or of the three padding bytes is zero only if each of them is zero.
    EXPECT_EQ(tail[4 + 24 + 1] | tail[4 + 24 + 2] | tail[4 + 24 + 3], 0);
}

TEST_F(ShaderTest, ShadowCasterOfAnotherSubShaderIsTheShaderWideOne)
{
    // Subshader 0 has one plain pass and no caster. Subshader 1 has a plain pass at index 0 and
    // the caster at index 1, so a returned index of 1 cannot be mistaken for a default of 0.
    Shader* shader = MakeShader(ShaderAssetTest::ShaderText("Casters", "SubShader { " + ShaderAssetTest::PassText() + " } SubShader { " + ShaderAssetTest::PassText() +
                                                          " " + ShaderAssetTest::PassText("ShadowCaster") + " }"));
    ASSERT_TRUE(shader->IsSupported());
    int index = -1;
    Marliq::Pass* own = shader->GetShadowCasterPass(1, index);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(index, 1);
    // Reset so that the 1 expected below must have been written by the second call and is not left
    // over from the first.
    index = -1;
    Marliq::Pass* borrowed = shader->GetShadowCasterPass(0, index);
    EXPECT_EQ(borrowed, own);
    EXPECT_EQ(index, 1);
    // A subshader that casts no shadows has none.
    EXPECT_EQ(shader->GetShadowCasterPass(7, index), nullptr);
    EXPECT_EQ(index, 0);
}

TEST_F(ShaderTest, PendingFallbacksSwitchAShaderOnceAndSkipMissingOnes)
{
    Shader* shader = MakeShader(ShaderAssetTest::ShaderText("Failing", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    Shader* other = MakeShader(ShaderAssetTest::ShaderText("Other", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    ASSERT_TRUE(shader->IsSupported());
    Shader::RecordNoUsableProgram(shader);
    // Recorded twice on purpose: the shader must be switched once and its message printed once,
    // however often it was recorded before processing.
    Shader::RecordNoUsableProgram(shader);
    Shader::RecordNoUsableProgram(other);
    // Destroyed while its record is still pending. Processing must notice that the shader is gone
    // and pass over it without touching or naming it.
    DestroySingleObject(other);
    // A failed variant of a shader whose subshaders still run changes nothing.
    Shader* healthy = MakeShader(ShaderAssetTest::ShaderText("Healthy", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    // Kept so that the check after processing can tell an untouched runtime shader from one that
    // was rebuilt and is also supported.
    Marliq::RuntimeShader* healthyRuntime = healthy->GetRuntimeShader();
    Shader::RecordFailedVariant(healthy);

    ConsoleCapture console;
    Shader::ProcessPendingFallbacks();
    // Each shader changed is named once, by name; the destroyed one not at all.
    auto count = [&console](const std::string& text) {
        const std::string all = console.Text();
        size_t n = 0;
        // Each search resumes one character after the last hit. Without the + 1 it would find the
        // same hit for ever.
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Shader refused: none of its programs can be used; the default shader stands in (Shader 'Failing'"),
              1u)
        << console.Text();
    // The message about the failed variant is printed even though Healthy keeps its runtime
    // shader; being named here does not mean that the shader was switched.
    EXPECT_EQ(count("Shader refused: a program of it does not compile; its failing sub-shaders are dropped (Shader "
                    "'Healthy'"),
              1u)
        << console.Text();
    EXPECT_EQ(count("'Other'"), 0u) << console.Text();
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetRuntimeShader(), error->GetRuntimeShader());
    EXPECT_EQ(shader->GetShaderWideShadowCaster(), nullptr);
    EXPECT_EQ(healthy->GetRuntimeShader(), healthyRuntime);
    // Both lists were emptied: processing again leaves everything.
    Shader::ProcessPendingFallbacks();
    EXPECT_TRUE(healthy->IsSupported());
}

TEST_F(ShaderTest, RenderedFramesProcessThePendingFallbacksWhileTheClassIsUp)
{
    Shader* shader = MakeShader(ShaderAssetTest::ShaderText("PerFrame", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    Shader::InitializeClass();
    // The player loop reaches the shader code through this function pointer. That is why
    // RenderFrame below handles the recorded shader with no direct call to
    // ProcessPendingFallbacks.
    EXPECT_EQ(GetPlayerLoopServices().processShaderFallbacks, &Shader::ProcessPendingFallbacks);
    Shader::RecordNoUsableProgram(shader);
    RenderFrame();
    EXPECT_FALSE(shader->IsSupported());
    // Takes the function out of the loop again, so frames rendered after this no longer call into
    // the shader class.
    Shader::CleanupClass();
    EXPECT_EQ(GetPlayerLoopServices().processShaderFallbacks, nullptr);
}

TEST_F(ShaderTest, DroppedShadersParseAgainWhenNeeded)
{
    Shader* broken = MakeShader(ShaderAssetTest::ShaderText("Later", ShaderAssetTest::UnsupportedSubShader()));
    // The threaded post-load step drops the default runtime shader and marks the parse pending.
    broken->OnAfterLoadThreaded();
    EXPECT_EQ(broken->GetRuntimeShader(), nullptr);
    EXPECT_TRUE(broken->IsParsePending());
    ConsoleCapture console;
    // Parses on demand and clears the pending mark. The text is still unsupported, so the shader
    // goes from no runtime shader back to the default one.
    Shader::ParseIfPending(broken);
    EXPECT_FALSE(broken->IsParsePending());
    EXPECT_EQ(broken->GetRuntimeShader(), error->GetRuntimeShader());

    // Reloading drops and re-parses every shader and marks materials' hashes stale.
    Shader* plain = MakeShader(ShaderAssetTest::ShaderText("Reloaded", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    Nuvra::Material* material = Keep(Nuvra::Material::CreateMaterial(plain, 0));
    // Brings the hashes up to date first. Were they stale already, the last check on the material
    // would pass even if ReloadAll left it alone.
    material->UpdateHashes();
    ASSERT_FALSE(material->AreHashesStale());
    Shader::ReloadAll();
    EXPECT_TRUE(plain->IsSupported());
    EXPECT_FALSE(plain->IsParsePending());
    EXPECT_EQ(plain->GetParsedName(), "Reloaded");
    EXPECT_TRUE(material->AreHashesStale());
    // The reload covers the error shader too, so its runtime shader may be a new object. It is
    // compared with the current default, not with a pointer saved earlier, to show that both moved
    // together.
    EXPECT_EQ(error->GetRuntimeShader(), Shader::GetDefaultRuntimeShader());
}

TEST_F(ShaderTest, BatchingModesAndTagLookups)
{
    struct Case
    {
        const char* tag;
        float fade;
        bool disabled;
    };
    // "True" turns batching off at either fade value. "LODFading" does so only while a fade is
    // under way: 0.5 disables it, 0.0 does not. Without the tag a fade of 0.5 changes nothing.
    const Case cases[] = {
        {nullptr, 0.5f, false},     {"True", 0.0f, true},        {"True", 0.5f, true},
        {"LODFading", 0.0f, false}, {"LODFading", 0.5f, true},
    };
    for (const Case& c : cases)
    {
        const std::string tags =
            c.tag != nullptr ? std::string("Tags { \"DisableBatching\" = \"") + c.tag + "\" } " : std::string();
        Shader* shader = MakeShader(ShaderAssetTest::ShaderText("Batching", "SubShader { " + tags + ShaderAssetTest::PassText() + " }"));
        EXPECT_EQ(shader->IsBatchingDisabled(c.fade), c.disabled) << (c.tag ? c.tag : "none") << " " << c.fade;
    }
    // The first subshader has no RenderType tag and the second has "Opaque", so a match must be
    // reported as index 1; a value that neither carries gives -1.
    Shader* tagged = MakeShader(ShaderAssetTest::ShaderText("Tagged", "SubShader { " + ShaderAssetTest::PassText() +
                                                         " } SubShader { Tags { \"RenderType\" = \"Opaque\" } " +
                                                         ShaderAssetTest::PassText() + " }"));
    // The lookup works on numbers, so both the tag's name and its value go through the registry
    // first.
    const int32_t renderType = ShaderTagRegistry::NameToID("RenderType");
    EXPECT_EQ(tagged->FindSubShaderWithTagValue(renderType, ShaderTagRegistry::NameToID("Opaque")), 1);
    EXPECT_EQ(tagged->FindSubShaderWithTagValue(renderType, ShaderTagRegistry::NameToID("Transparent")), -1);
}
