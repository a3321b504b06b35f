// Test helper: the host an input field edits through on the handheld player (a fresh controller
// with its key window showing the view at 320 x 480, touch input and the script host's hooks,
// so that a focused field opens the on-screen keyboard), its removal, and the event script's
// lines delivered as the system would deliver them. Main thread only.
#pragma once

#include "engine/scripting/bindings/ScriptHostServices.h"
#include "host/PlayerEntryPoints.h"
#include "host/TouchInput.h"
#include "host/UI/Keyboard.h"
#include "host/UI/NuvraView.h"
#include "platform/ios/UIApplication.h"
#include "tests/host/HostTestSupport.h"

#include <string>
#include <vector>

inline NuvraAppController* InstallKeyboardHost()
{
    NuvraAppController* controller = InstallFreshHostController();
    controller->createWindowAndView();
    controller->window()->addSubview(controller->nuvraView());
    controller->window()->makeKeyAndVisible();
    UpdateScreenSize(320, 480, 1);
    InitTouchInput();
    InstallScriptHostHooks();
    return controller;
}

inline void RemoveKeyboardHost()
{
    Scripting::Bindings::SetScriptHostServices(nullptr);
    ResetTouchTable();
    KeyboardDelegate::DestroyForTesting();
    ResetKeyboardInputHiddenForTesting();
    RemoveHostController();
}

// False with the parse error when a line is wrong (nothing is delivered then).
inline bool DeliverEventScript(const std::string& script, std::string& error)
{
    std::vector<UIScriptedEvent> events;
    if (!ParseEventScript(script, events, error))
        return false;
    for (const UIScriptedEvent& event : events)
        UIApplication::sharedApplication().deliver(event);
    return true;
}
