// Stored program texts: the class record and an object read from data, which keeps the stored
// name and text and has no declared name of its own.
#include "engine/gfx/shaders/CGProgram.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/TextAsset.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class CGProgramTest : public ShaderAssetTest::ShaderAssetFixture
{
};
} // namespace

TEST_F(CGProgramTest, StoredAsATextAssetWithAnEmptyDeclaredName)
{
    EXPECT_STREQ(GetClassName(109), "CGProgram");
    EXPECT_EQ(GetBaseClassID(109), 49);

    Nuvra::TextAsset* text = Keep(static_cast<Nuvra::TextAsset*>(
        Nuvra::Object::Produce(Nuvra::TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    text->SetName("Program");
    text->SetScriptText(EngineString("GLSLPROGRAM void main() {} ENDGLSL"));
    text->SetPathName(EngineString("Assets/Program.cginc"));

    CGProgram* program = Keep(static_cast<CGProgram*>(
        Nuvra::Object::Produce(CGProgram::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    Read(*program, Write(*text));
    program->OnAfterLoad(kLoadModeFromFile);
    EXPECT_STREQ(program->GetName(), "Program");
    EXPECT_EQ(program->GetScriptText(), "GLSLPROGRAM void main() {} ENDGLSL");
    EXPECT_EQ(program->GetPathName(), "Assets/Program.cginc");
    EXPECT_EQ(program->NamedScriptClass(), "");
    // Its own strings are not part of the stored form.
    program->SetParsedName(EngineString("Declared"));
    EXPECT_EQ(Write(*program), Write(*text));
    EXPECT_EQ(program->NamedScriptClass(), "Declared");
}
