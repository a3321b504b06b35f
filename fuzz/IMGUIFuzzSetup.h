// Process set-up of the immediate-mode GUI harness and its corpus maker: the UI harnesses' set-up,
// the GUI's script classes and internal calls, the GUI state, the GUI element classes, the
// script-field class table with the GUI's classes, and the GUISkin script. Runs once, on the
// fuzzing thread.
#pragma once

#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/ui/imgui/GUIText.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/scripting/MonoScript.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUISkin.h"
#include "fuzz/UIFuzzSetup.h"
#include "platform/runtime/ClassOf.h"

#include <vector>

inline bool InitializeIMGUIFuzz()
{
    InitializeUIFuzz();
    NuvraEngine::RegisterNuvraEngineGUIEventClass();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    CreateGUIRuntimeState();
    TextRenderingPrivate::RegisterGUITextClasses();
    InitializeClassRegistry();
    // The skin's fields: the class table again, now with the GUI's classes.
    std::vector<ScriptingImagePtr> images;
    for (int32_t i = 0; i < Runtime::MetadataRegistry::GetImageCount(); ++i)
        images.push_back(Runtime::MetadataRegistry::GetImageAt(i));
    InstallScriptFieldClassTable(GetScriptingManager().GetCommonClasses(), images);
    static Nuvra::MonoScript* skinScript = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<NuvraEngine::GUISkin>());
    (void)skinScript;
    return true;
}
