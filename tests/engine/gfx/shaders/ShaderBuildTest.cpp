/*
 * Builds shaders from text on a test device and checks the runtime shader that comes out: its
 * subshaders, passes, queue and default properties. The fixture's library answers when a build
 * asks for another shader by name, through a lookup installed for as long as the library lives. A
 * test adds the texts that others refer to and then builds its own. What a test builds directly is
 * its own to delete, while shaders found by name stay cached in the library and are deleted with
 * it. Messages are collected in diagnostic lists, which the tests search by text.
 */
#include "engine/gfx/shaders/ShaderBuild.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace
{
using Marliq::DiagnosticList;
using Marliq::ParserShader;
using Marliq::RuntimeShader;

// A pass whose programs the test device accepts.
std::string PassText(const char* name)
{
    return std::string("Pass { Name \"") + name +
           "\" Program \"vp\" { SubProgram { \"ok vp\" } } Program \"fp\" { SubProgram { \"ok fp\" } } }";
}

std::string ShaderText(const char* name, const std::string& body)
{
    return std::string("Shader \"") + name + "\" {\n" + body + "\n}\n";
}

// Looks for the part anywhere in the list's messages. To show that a message is absent, a test
// therefore needs a list that no earlier build has written to.
bool HasMessage(const DiagnosticList& list, const std::string& part)
{
    for (const auto& entry : list.GetEntries())
    {
        if (entry.message.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// Shader texts by name, built on first lookup; the lookup the build asks for other shaders.
class ShaderLibrary
{
public:
    // The installed lookup holds a pointer to this object, so the destructor has to remove it
    // again, and two libraries cannot serve at the same time.
    ShaderLibrary()
    {
        Marliq::SetShaderNameLookup([this](const std::string& name, bool& found) { return Find(name, found); });
    }
    ~ShaderLibrary()
    {
        // Goes first, so that no lookup can reach the library while its shaders are being deleted.
        Marliq::SetShaderNameLookup(nullptr);
        // Entries may be null, for texts that did not build; deleting null does nothing.
        for (auto& [name, shader] : m_Built)
            delete shader;
    }
    void Add(const std::string& name, const std::string& text) { m_Texts[name] = text; }
    RuntimeShader* Build(const std::string& text, DiagnosticList& diagnostics)
    {
        // The caller owns the parse result. It is deleted below while the runtime shader lives on,
        // and it stays null when the text has errors.
        ParserShader* parsed = nullptr;
        RuntimeShader* shader =
            Marliq::ParseAndBuildShader(text.data(), text.size(), parsed, diagnostics, kGfxRendererOpenGLES3x);
        delete parsed;
        return shader;
    }
    // The flag and the result say different things: found with a null result means that the text
    // is known but its shader failed to build or is still being built. Results are cached,
    // failures too, so each text is built at most once.
    RuntimeShader* Find(const std::string& name, bool& found)
    {
        const auto text = m_Texts.find(name);
        found = text != m_Texts.end();
        if (!found)
            return nullptr;
        const auto built = m_Built.find(name);
        if (built != m_Built.end())
            return built->second;
        // Has to be entered before the build, which may come back here. If B falls back to C and C
        // to B, the inner request for B meets this entry and gets null instead of building B again
        // without end.
        m_Built[name] = nullptr; // being built: a cycle finds no runtime shader
        // A separate list, so messages from shaders built on demand do not appear in the test's
        // own diagnostics.
        DiagnosticList diagnostics;
        RuntimeShader* shader = Build(text->second, diagnostics);
        m_Built[name] = shader;
        return shader;
    }

private:
    std::map<std::string, std::string> m_Texts;
    std::map<std::string, RuntimeShader*> m_Built;
};

class ShaderBuildTest : public testing::Test
{
protected:
    // Declared before the library so that it is made first and destroyed last; the cached shaders
    // are deleted while the device still exists.
    ScopedShaderTestDevice device;
    ShaderLibrary library;
    DiagnosticList diagnostics;
};
} // namespace

TEST_F(ShaderBuildTest, AByteOrderMarkIsIgnored)
{
    const std::string text = ShaderText("Plain", "SubShader { " + PassText("Base") + " }");
    std::unique_ptr<RuntimeShader> plain(library.Build(text, diagnostics));
    // The three bytes in front are the UTF-8 byte order mark. The same text is built with and
    // without them, so a mark taken for part of the text would show.
    std::unique_ptr<RuntimeShader> marked(library.Build("\xEF\xBB\xBF" + text, diagnostics));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(marked, nullptr);
    ASSERT_EQ(marked->GetSubShaderCount(), 1);
    ASSERT_EQ(marked->GetSubShader(0)->GetPassCount(), 1);
    // Pass names are stored in capitals: "Base" in the text becomes "BASE". Whoever refers to a
    // pass must write it that way.
    EXPECT_EQ(marked->GetSubShader(0)->GetPass(0)->GetName(), "BASE");
    EXPECT_EQ(plain->GetSubShader(0)->GetPass(0)->GetName(), "BASE");
}

TEST_F(ShaderBuildTest, FallbackChainsKeepEachShadersSubShadersInOrder)
{
    // The order of the Add calls does not matter, since texts are built on first lookup. Building
    // A asks for B, and building B asks for C; the LOD values 100, 200 and 300 tell whose
    // subshader is whose.
    library.Add("B", ShaderText("B", "SubShader { LOD 200 " + PassText("B") + " } Fallback \"C\""));
    library.Add("C", ShaderText("C", "SubShader { LOD 300 " + PassText("C") + " }"));
    std::unique_ptr<RuntimeShader> a(
        library.Build(ShaderText("A", "SubShader { LOD 100 " + PassText("A") + " } Fallback \"B\""), diagnostics));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetSubShaderCount(), 3);
    EXPECT_EQ(a->GetSubShader(0)->GetLOD(), 100);
    EXPECT_EQ(a->GetSubShader(1)->GetLOD(), 200);
    EXPECT_EQ(a->GetSubShader(2)->GetLOD(), 300);
    // The copies share the fallback shaders' passes.
    bool found = false;
    // Returns the cached C that the chain used, not a new build, so its pass pointer can be
    // compared directly.
    RuntimeShader* c = library.Find("C", found);
    EXPECT_EQ(a->GetSubShader(2)->GetPass(0), c->GetSubShader(0)->GetPass(0));

    // A fallback to itself is refused with a warning; a missing one only misses.
    std::unique_ptr<RuntimeShader> self(
        library.Build(ShaderText("Self", "SubShader { " + PassText("P") + " } Fallback \"Self\""), diagnostics));
    // "Self" was not added to the library, yet the message is about the equal name and not about a
    // missing shader. The shader's own subshader is kept.
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->GetSubShaderCount(), 1);
    EXPECT_TRUE(HasMessage(diagnostics, "can't fallback to the same shader name 'Self'"));
    std::unique_ptr<RuntimeShader> missing(
        library.Build(ShaderText("M", "SubShader { " + PassText("P") + " } Fallback \"Nowhere\""), diagnostics));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetSubShaderCount(), 1);
}

TEST_F(ShaderBuildTest, UsePassSharesOnePassAndDropsSubShadersItCannotResolve)
{
    library.Add("Other", ShaderText("Other", "SubShader { " + PassText("Forward") + " " + PassText("Extra") + " }"));
    // The first two subshaders resolve. The third asks for "Forward" while the stored name is
    // "FORWARD", and the fourth names an unknown shader; each of these is dropped without taking
    // the whole shader with it.
    std::unique_ptr<RuntimeShader> user(library.Build(
        ShaderText("User", "SubShader { UsePass \"Other/FORWARD\" } SubShader { UsePass \"Other/FORWARD\" }"
                           " SubShader { UsePass \"Other/Forward\" } SubShader { UsePass \"Missing/FORWARD\" }"),
        diagnostics));
    ASSERT_NE(user, nullptr);
    ASSERT_EQ(user->GetSubShaderCount(), 2); // letter case of the pass name matters
    bool found = false;
    Marliq::Pass* shared = library.Find("Other", found)->GetSubShader(0)->GetPass(0);
    EXPECT_EQ(user->GetSubShader(0)->GetPass(0), shared);
    EXPECT_EQ(user->GetSubShader(1)->GetPass(0), shared);
    // One reference belongs to "Other" and one to each of the two subshaders that use the pass.
    // Deleting the user gives back its two, and the pass lives on in its owner.
    EXPECT_EQ(shared->GetRefCount(), 3);
    user.reset();
    EXPECT_EQ(shared->GetRefCount(), 1);
}

TEST_F(ShaderBuildTest, UsePassTextsWithoutAShaderPartAreErrors)
{
    library.Add("a/b", ShaderText("a/b", "SubShader { " + PassText("Pass") + " }"));
    const std::string longName(256, 'n');
    // Entered under the 256-character name, although the text calls itself "Long": the library
    // goes by the key. A lookup of the long name would succeed, so the dropped subshader shows
    // that none was made.
    library.Add(longName, ShaderText("Long", "SubShader { " + PassText("Pass") + " }"));
    struct Case
    {
        std::string text;
        bool resolves;
        bool error;
    };
    // The last "/" separates the parts: "a/b/PASS" is pass "PASS" of shader "a/b". An empty shader
    // part is refused just like a missing "/".
    const Case cases[] = {
        {"a/b/PASS", true, false},
        {"/PASS", false, true},
        {"PASS", false, true},
        {longName.substr(0, 255) + "/PASS", false, false}, // 255 characters: looked up, not found
        {longName + "/PASS", false, true},                  // 256: refused like a text without "/"
    };
    for (const Case& c : cases)
    {
        DiagnosticList list;
        std::unique_ptr<RuntimeShader> shader(library.Build(
            ShaderText("U", "SubShader { UsePass \"" + c.text + "\" } SubShader { " + PassText("Own") + " }"), list));
        ASSERT_NE(shader, nullptr) << c.text;
        // The subshader with its own pass is kept in each case, so the count is 2 when the UsePass
        // resolves and 1 when it does not.
        EXPECT_EQ(shader->GetSubShaderCount(), c.resolves ? 2 : 1) << c.text;
        EXPECT_EQ(HasMessage(list, "UsePass: unable to separate shader/passname part in '" + c.text + "'"), c.error)
            << c.text;
    }
}

TEST_F(ShaderBuildTest, QueueTagsGiveTheShadersQueue)
{
    struct Case
    {
        const char* tag;
        int queue;
    };
    // A queue name gives a base to which the number is added: 3000 + 1, 2450 + 5, 4000 - 10. A
    // space works in place of a plus sign, letter case is ignored, and the unknown "Foreground"
    // ends at 2000 like "Geometry".
    const Case cases[] = {
        {"Transparent+1", 3001}, {"AlphaTest 5", 2455}, {"Foreground", 2000}, {"overlay-10", 3990}, {"Geometry", 2000},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<RuntimeShader> shader(library.Build(
            ShaderText("Q", std::string("SubShader { Tags { \"Queue\" = \"") + c.tag + "\" } " + PassText("P") + " }"),
            diagnostics));
        ASSERT_NE(shader, nullptr) << c.tag;
        EXPECT_EQ(shader->GetQueue(), c.queue) << c.tag;
    }
}

TEST_F(ShaderBuildTest, UnsupportedShadersGiveNoRuntimeShader)
{
    // Only a vertex program: the pass is unsupported and the subshader goes with it.
    const std::string vertexOnly = "SubShader { Pass { Program \"vp\" { SubProgram { \"ok\" } } } }";
    EXPECT_EQ(library.Build(ShaderText("V", vertexOnly), diagnostics), nullptr);
    EXPECT_TRUE(HasMessage(diagnostics, "Shader is not supported on this GPU"));
    // A fresh list, because the first one already holds the message. "Fallback Off" leaves the
    // shader just as unsupported but suppresses the message.
    DiagnosticList off;
    EXPECT_EQ(library.Build(ShaderText("V", vertexOnly + " Fallback Off"), off), nullptr);
    EXPECT_FALSE(HasMessage(off, "Shader is not supported"));
    // A text with errors builds nothing.
    DiagnosticList broken;
    ParserShader* parsed = nullptr;
    // A subshader without passes is an error in the text, unlike the unsupported program above.
    // The parse result stays null, so there is nothing to delete.
    const std::string text = ShaderText("E", "SubShader { }");
    EXPECT_EQ(Marliq::ParseAndBuildShader(text.data(), text.size(), parsed, broken, kGfxRendererOpenGLES3x), nullptr);
    EXPECT_EQ(parsed, nullptr);
    EXPECT_TRUE(DiagnosticList::HasErrors(broken));
}

TEST_F(ShaderBuildTest, DeclaredPropertiesFillTheDefaultSheet)
{
    std::unique_ptr<RuntimeShader> shader(library.Build(
        ShaderText("Props", "Properties {\n"
                            "  _Color (\"Colour\", Color) = (1, 0.5, 0)\n"
                            "  [Gamma] _Exposure (\"Exposure\", Float) = 2\n"
                            "  _Offset (\"Offset\", Vector) = (1, 2, 3, 4)\n"
                            "  _Blend (\"Blend\", Range(0, 1)) = 0.5\n"
                            "  _MainTex (\"Base\", 2D) = \"white\" {}\n"
                            "}\nSubShader { " +
                                PassText("P") + " }"),
        diagnostics));
    ASSERT_NE(shader, nullptr);
    const Marliq::PropertySheet& sheet = *shader->GetDefaultSheet();
    // Fetches a property's flags by name. The index is used without a check for a miss, so ask for
    // declared names alone.
    auto flags = [&](const char* name) {
        return sheet.GetPropertyFlags(sheet.FindPropertyIndex(ShaderPropertyName::NameToID(name)));
    };
    const float* color = sheet.GetValueFloats(sheet.FindVector(ShaderPropertyName::NameToID("_Color")));
    EXPECT_EQ(color[3], 1.0f); // three numbers: alpha 1
    EXPECT_EQ(color[1], 0.5f);
    EXPECT_EQ(*sheet.GetValueFloats(sheet.FindFloat(ShaderPropertyName::NameToID("_Blend"))), 0.5f);
    // A Color gets the gamma flag from its type, a Float gets it through [Gamma], and a plain
    // Vector has none.
    EXPECT_EQ(flags("_Color") & Marliq::PropertySheet::kGammaValue, Marliq::PropertySheet::kGammaValue);
    EXPECT_EQ(flags("_Exposure") & Marliq::PropertySheet::kGammaValue, Marliq::PropertySheet::kGammaValue);
    EXPECT_EQ(flags("_Offset") & Marliq::PropertySheet::kGammaValue, 0);
    const int32_t texture = sheet.FindTexture(ShaderPropertyName::NameToID("_MainTex"));
    ASSERT_GE(texture, 0);
    const Marliq::TextureSlot* slot = sheet.GetTextureEntry(texture).slot;
    EXPECT_EQ(slot->GetDeclaredDimension(), Marliq::kTexDim2D);
    EXPECT_EQ(slot->GetDefaultTexture(), ShaderPropertyName::NameToID("white"));
    // Declaring the texture also creates this vector, which the text does not mention.
    EXPECT_GE(sheet.FindVector(ShaderPropertyName::NameToID("_MainTex_ST")), 0);

    // A material's sheet is a copy that shares no texture slot.
    Marliq::PropertySheet* material = shader->CreatePropertySheet();
    EXPECT_NE(material->GetTextureEntry(material->FindTexture(ShaderPropertyName::NameToID("_MainTex"))).slot, slot);
    // The sheet belongs to the caller and is given back by hand, with the memory label that it
    // reports itself.
    material->Release(material->GetMemoryLabel());
}
