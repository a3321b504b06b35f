/*
 * Builds a runtime shader from text in two stages: the parser makes a tree, then a builder for
 * each level copies it into runtime objects. A null result travels upward: an omitted pass is
 * skipped, an unresolved UsePass drops its subshader, and a shader left with no subshaders is
 * deleted and returned as null. The current shader name is shared state that nested builds
 * overwrite, so it is set again after the UsePass and fallback lookups.
 */
#include "engine/gfx/shaders/ShaderBuild.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/Program.h"
#include "engine/gfx/shaders/ProgramBuilder.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/SubProgram.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/shaders/parser/ParserPass.h"
#include "engine/gfx/shaders/parser/ParserProperty.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "engine/gfx/shaders/parser/ParserSubProgram.h"
#include "engine/gfx/shaders/parser/ParserSubShader.h"
#include "engine/gfx/shaders/parser/ShaderParser.h"

#include <new>
#include <string>

namespace Marliq
{
namespace
{
// The longest shader name a "UsePass" text may give.
constexpr size_t kMaxUsePassShaderName = 255;

// The passes a "UsePass" text names, with a reference each; none for an unusable text (reported)
// or a shader or pass that does not exist.
void ResolveUsePass(const std::string& text, DiagnosticList& diagnostics, std::vector<Pass*>& passes)
{
    // Splitting at the last slash lets shader names contain slashes: "Foo/Bar/SHADOW" gives shader
    // "Foo/Bar" and pass "SHADOW". The slash position equals the length of the shader name, so 0
    // means an empty name and 256 is one character too long.
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash > kMaxUsePassShaderName)
    {
        DiagnosticList::AddDiagnostic(diagnostics,
                                      "UsePass: unable to separate shader/passname part in '" + text + "'", -1,
                                      false, false);
        return;
    }
    const std::string shaderName = text.substr(0, slash);
    const std::string passName = text.substr(slash + 1);
    // The lookup may build the other shader, which takes the current shader name for its messages.
    const std::string savedName = GetCurrentShaderName();
    bool found = false;
    RuntimeShader* shader = LookUpShader(shaderName, found);
    SetCurrentShaderName(savedName);
    // An unknown shader, or one that is still being built, adds no diagnostic here; the empty list
    // makes BuildSubShader drop the subshader.
    if (shader == nullptr || shader->GetSubShaderCount() == 0)
        return;
    shader->GetSubShader(0)->AddPassesNamed(passName, passes);
}
} // namespace

PropertySheet* BuildDefaultPropertySheet(const ParserShader& parsed)
{
    void* memory = AllocateMemory(sizeof(PropertySheet), alignof(PropertySheet), kMemShader);
    if (memory == nullptr)
        throw std::bad_alloc();
    PropertySheet* sheet = new (memory) PropertySheet(kMemShader);
    for (const ParserProperty& property : parsed.properties)
    {
        const int32_t id = ShaderPropertyName::NameToID(property.name.c_str());
        const float* v = property.defaultValue;
        switch (property.kind)
        {
        case ParserProperty::kColor:
        case ParserProperty::kVector: sheet->SetVector(id, Vector4f(v[0], v[1], v[2], v[3])); break;
        case ParserProperty::kFloat:
        case ParserProperty::kRange: sheet->SetFloat(id, v[0]); break;
        case ParserProperty::kTexture:
        {
            // A texture name declared twice keeps its first slot. This break leaves only the
            // switch, so the gamma step below still runs, unlike after the continue for other
            // kinds.
            if (sheet->FindTexture(id) >= 0)
                break;
            void* slotMemory = AllocateMemory(sizeof(TextureSlot), alignof(TextureSlot), kMemShader);
            if (slotMemory == nullptr)
                throw std::bad_alloc();
            TextureSlot* slot = new (slotMemory) TextureSlot();
            slot->InitFromDefault(property.defaultTextureName.c_str(), property.textureDimension);
            sheet->AddTextureProperty(id, slot);
            break;
        }
        default: continue;
        }
        // Colors are marked without an attribute, while other kinds need the kGamma flag. The mark
        // goes by index, so the property has to be in the sheet already.
        if (property.kind == ParserProperty::kColor || (property.attributeFlags & ParserProperty::kGamma) != 0)
        {
            const int index = sheet->FindPropertyIndex(id);
            if (index >= 0)
                sheet->MarkGamma(index);
        }
    }
    return sheet;
}

Pass* BuildPass(const ParserPass& parsed)
{
    // Null makes BuildSubShader leave out this pass alone; the subshader's other passes are kept.
    if (!GetGraphicsCaps().hasDeferredShading)
    {
        const auto lightMode = parsed.tags.find(ShaderTagRegistry::kLightMode);
        if (lightMode != parsed.tags.end() && lightMode->second == ShaderTagRegistry::NameToID("Deferred"))
            return nullptr;
    }
    Pass* pass = new Pass(Pass::kNormal);
    pass->GetState().InitFromParserState(parsed.renderState, parsed.tags, &pass->GetPropertyUsage());
    pass->GetTags() = parsed.tags;
    // Follows the copy of the parser's tags, which would overwrite it. A lit pass without a light
    // mode tag gets kVertex; a mode given by the text stays.
    if (parsed.renderState.lighting && pass->GetTags().count(ShaderTagRegistry::kLightMode) == 0)
        pass->GetTags()[ShaderTagRegistry::kLightMode] = ShaderTagRegistry::kVertex;
    pass->SetName(parsed.name);
    for (int kind = 0; kind < ParserBasePass::kProgramSlotCount; ++kind)
    {
        if (parsed.programs[kind] == nullptr)
            continue;
        Program* program =
            BuildProgram(*parsed.programs[kind], kind, parsed.renderState.gpuProgramID, &pass->GetPropertyUsage());
        pass->GetState().SetProgram(kind, program);
        // Gives up the reference held since BuildProgram, after the state has been handed the
        // program; releasing it first could destroy the program before it is stored.
        program->ReleaseDeleting();
    }
    pass->GetState().ResolveFailedVariants();
    return pass;
}

Pass* BuildGrabPass(const ParserGrabPass& parsed)
{
    Pass* pass = new Pass(Pass::kGrab);
    pass->SetName(parsed.name);
    pass->GetTags() = parsed.tags;
    if (!parsed.textureName.empty())
        pass->SetGrabTextureName(ShaderPropertyName::NameToID(parsed.textureName.c_str()));
    return pass;
}

SubShader* BuildSubShader(const ParserSubShader& parsed, DiagnosticList& diagnostics)
{
    SubShader* subShader = new SubShader();
    for (const ParserBasePass* base : parsed.passes)
    {
        switch (base->kind)
        {
        case ParserBasePass::kNormal:
            if (Pass* pass = BuildPass(static_cast<const ParserPass&>(*base)))
                subShader->AddPass(pass);
            break;
        case ParserBasePass::kGrabPass: subShader->AddPass(BuildGrabPass(static_cast<const ParserGrabPass&>(*base))); break;
        case ParserBasePass::kUsePass:
        {
            std::vector<Pass*> passes;
            ResolveUsePass(base->name, diagnostics, passes);
            // One UsePass that yields nothing makes the whole subshader unusable, even if its
            // other passes were built; BuildRuntimeShader then goes on with the next subshader.
            if (passes.empty())
            {
                delete subShader;
                return nullptr;
            }
            for (Pass* pass : passes)
                subShader->AddPass(pass);
            break;
        }
        default: break;
        }
    }
    for (const auto& [tag, value] : parsed.tags)
        subShader->GetTags().emplace(tag, value);
    subShader->SetLOD(parsed.lod);
    return subShader;
}

RuntimeShader* BuildRuntimeShader(const ParserShader& parsed, DiagnosticList& diagnostics)
{
    RuntimeShader* runtime = new RuntimeShader();
    // For a shader that names itself, the fallback name is left unset and the build goes on with
    // its own subshaders.
    if (!parsed.fallbackName.empty() && parsed.fallbackName == parsed.name)
    {
        DiagnosticList::AddDiagnostic(diagnostics, "can't fallback to the same shader name '" + parsed.name + "'", 0,
                                      true, false);
    }
    else
    {
        runtime->SetFallbackName(parsed.fallbackName);
    }
    runtime->SetCustomEditorName(parsed.customEditor);
    runtime->GetDependencies() = parsed.dependencies;
    runtime->SetDefaultSheet(BuildDefaultPropertySheet(parsed));

    const std::string shaderName = parsed.name;
    SetCurrentShaderName(shaderName);
    for (const ParserSubShader* subShader : parsed.subShaders)
    {
        if (SubShader* built = BuildSubShader(*subShader, diagnostics))
            runtime->AddSubShader(built);
    }
    runtime->ResolveFallback(shaderName);
    // Resolving the fallback can build another shader and change the current name. Shader::Parse
    // reads this name after the build, so it must be this shader's again.
    SetCurrentShaderName(shaderName);
    runtime->ResolveDependencies(shaderName);
    runtime->PostLoadSetup();
    return runtime;
}

RuntimeShader* ParseAndBuildShader(const char* text, size_t length, ParserShader*& parsedOut,
                                   DiagnosticList& diagnostics, int32_t renderer)
{
    DiagnosticList::ClearUnkept(diagnostics);
    parsedOut = ParseShaderText(text, length, renderer, diagnostics);
    // The caller deletes parsedOut, also when null is returned. Errors are checked before the
    // build only, so a diagnostic added while building does not by itself reject the shader.
    if (parsedOut == nullptr || DiagnosticList::HasErrors(diagnostics))
        return nullptr;
    RuntimeShader* runtime = BuildRuntimeShader(*parsedOut, diagnostics);
    if (runtime->GetSubShaderCount() > 0)
        return runtime;
    // A shader whose text turns the fallback off also returns null when no subshader is left, but
    // without this message.
    if (!parsedOut->fallbackOff)
        DiagnosticList::AddDiagnostic(diagnostics,
                                      "Shader is not supported on this GPU (none of subshaders/fallbacks are suitable)",
                                      -1, true, false);
    delete runtime;
    return nullptr;
}
} // namespace Marliq
