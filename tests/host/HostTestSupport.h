// Test helper: a fresh application controller installed as the application's delegate (no engine
// runs), with the run loop, the pending platform events and the screen figures at their start,
// and the removal of it all again (the splash screen and its indicator too).
#pragma once

#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/ScreenManagerIPhone.h"
#include "host/UI/SplashScreen.h"
#include "host/display/DisplayManager.h"
#include "platform/ios/NSRunLoop.h"

#include <memory>

inline NuvraAppController* InstallFreshHostController()
{
    NSRunLoop::mainRunLoop().reset();
    ResetPlatformEventsForTesting();
    InstallScreenManagerIPhone();
    ResetScreenFiguresForTesting();
    auto controller = std::make_unique<NuvraAppController>();
    NuvraAppController* installed = controller.get();
    UIApplication::setDelegateForTesting(std::move(controller));
    appReady = 0;
    didResignActive = 0;
    return installed;
}

inline void RemoveHostController()
{
    HideActivityIndicator();
    HideSplashScreen();
    UIApplication::reset();
    NSRunLoop::mainRunLoop().reset();
    DisplayManager::Destroy();
    ResetScreenFiguresForTesting();
    ResetPlatformEventsForTesting();
    appReady = 0;
    didResignActive = 0;
}
