// Process set-up of the UI component harnesses: the managed runtime, the engine's core, graphics,
// canvas and text classes with their script classes and internal calls, the UI classes, a filled
// script manager, the script-field operations and class table, and a canvas to put components
// under. Runs once, on the fuzzing thread.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldsSafeRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"
#include "engine/scripting/fields/ScriptFieldsTypeTree.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

inline int SwallowUIConsole(int, const char*, va_list)
{
    return 0;
}

// The canvas the components go under.
inline NuvraEngine::GameObject* InitializeUIFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("UI Fuzz Domain"))
        std::abort();
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    SetPrintfConsoleCallback(&SwallowUIConsole);
    RegisterCanvasClassCallbacks();
    RegisterTextRenderingClasses();
    InitializeMessageRegistry();
    RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    RegisterCanvasInternalCalls();
    RegisterTextInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    RegisterNuvraEngineUIClasses();
    BuildMessageMasks();
    RegisterDefaultConversions();
    static ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.FillCommonTable();
    manager.RebuildClassTables();
    static Nuvra::TimeManager time(kMemBaseObject, kCreateObjectDefault);
    time.Reset();
    SetManagerInContext(ManagerContext::kTimeManager, &time);
    RegisterStreamedWriteScriptFieldOperations();
    RegisterSafeReadScriptFieldOperations();
    RegisterTypeTreeScriptFieldOperations();
    std::vector<ScriptingImagePtr> images;
    for (int32_t i = 0; i < Runtime::MetadataRegistry::GetImageCount(); ++i)
        images.push_back(Runtime::MetadataRegistry::GetImageAt(i));
    InstallScriptFieldClassTable(manager.GetCommonClasses(), images);
    auto* canvas = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Canvas"));
    canvas->AddComponent<NuvraEngine::RectTransform>();
    canvas->AddComponent<NuvraEngine::Canvas>();
    return canvas;
}

// An inactive element under the canvas with a rect transform and a canvas renderer.
inline NuvraEngine::GameObject* MakeUIFuzzElement(NuvraEngine::GameObject* canvas)
{
    auto* element = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Element"));
    element->SetActive(false);
    element->get_transform()->SetParent(canvas->get_transform(), false);
    element->AddComponent<NuvraEngine::RectTransform>();
    element->AddComponent<NuvraEngine::CanvasRenderer>();
    return element;
}

// The text of a text harness's input: the UTF-16 units after the first byte (which picks the
// harness's mode), an odd last byte dropped.
inline System::String* FuzzTextOfInput(const uint8_t* data, size_t size)
{
    std::vector<char16_t> units((size - 1) / 2);
    if (!units.empty())
        std::memcpy(units.data(), data + 1, units.size() * 2);
    return System::String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
}
