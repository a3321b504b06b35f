// The engine set-up of the UI benchmarks: the main thread, the core, scripting, graphics and
// canvas classes with their script classes and internal calls, the UI classes, our built-in
// shaders for the default UI material (as in a player), a 1920 x 1080 screen and the canvas
// manager. The program then fills its script manager. Main thread, once.
#pragma once

#include "BenchmarkSupport.h"

#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/social/GameCenterPlatform.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "tools/builtin/BuiltinResourcesWriter.h"

class UIBenchScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 1920; }
    int GetHeight() const override { return 1080; }
};

inline void InitializeUIBenchEngine()
{
    InitializeEngineMainThread();
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCanvasClassCallbacks();
    InitializeMessageRegistry();
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterNuvraEngineGameCenterClasses();
    RegisterCoreInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    RegisterCanvasInternalCalls();
    RegisterNuvraEngineUIClasses();
    // Our built-in shaders give the default UI material, as in a player.
    auto* writer = new BuiltinResourcesWriter();
    auto* mapper = static_cast<ScriptMapper*>(
        Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    writer->NameShaders(*mapper);
    if (::Shader* shader = mapper->FindShader("UI/Default"))
        shader->SetScript(EngineString(shader->GetScriptText()));
    Nuvra::InitializeBuiltinTextures();
    SetScreenManager(new UIBenchScreen());
    ::UI::InitializeCanvasBatchProperties();
    ::UI::CanvasManager::Create();
    BuildMessageMasks();
}
