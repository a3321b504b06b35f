// The process set-up of the feature tests whose windows have real widgets (FeatureWindowTestMain.h
// with the game's classes checked): the engine's web transport, the audio classes and their
// internal calls (no audio manager unless a test makes one: no microphone), the canvas, text and
// UI classes and the GUI's event and utility calls that the input fields make (each field builds
// its event record when it is made); the engine's messages get their ids before the classes
// register their handlers (a rect transform hears of its local position's moves through one).
#pragma once

#include "host/web/iPhoneWWW.h"
#include "engine/modules/audio/AudioBindings.h"
#include "engine/modules/audio/AudioModule.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "tests/game/features/FeatureWindowTestMain.h"

inline void RegisterWidgetWindowTestClassCallbacks()
{
    RegisterAudioClassCallbacks();
    RegisterCanvasClassCallbacks();
    RegisterTextRenderingClasses();
    InitializeMessageRegistry();
}

inline void RegisterWidgetWindowTestServices()
{
    InstallWWWTransport();
    RegisterAudioInternalCalls();
    RegisterCanvasInternalCalls();
    RegisterTextInternalCalls();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    RegisterNuvraEngineUIClasses();
    BuildMessageMasks();
}

inline int RunWidgetWindowTests(int argc, char** argv, const char* domain)
{
    return RunFeatureWindowTests(argc, argv, domain, &RegisterWidgetWindowTestServices, true,
                                 &RegisterWidgetWindowTestClassCallbacks);
}
