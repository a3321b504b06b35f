// The input lines of the event script: parsing one line's words and delivering the event as the
// system would (touches to the views of the key window, text and keyboard buttons to the first
// responder, accelerometer samples on the motion queue's thread, controller elements, locations
// and headings). Main thread only.
#pragma once

#include "platform/ios/UIView.h"

#include <string>
#include <vector>

struct UIScriptedEvent;

// False when `name` is no input line; else fills `event` and sets `reason` when the arguments
// are wrong.
bool ParseScriptedInput(const std::string& name, const std::string& arguments, UIScriptedEvent& event,
                        std::string& reason);
// The devices the script needs: an accelerometer when it has "accel" lines, as many controllers
// as the highest controller number (none otherwise).
void PrepareScriptedInputDevices(const std::vector<UIScriptedEvent>& events);
void DeliverScriptedInput(const UIScriptedEvent& event, double timestamp);
// "screenshot" lines go to the handler the engine installs at start (none: the line is only
// reported as ignored); the name is a plain file name, checked when the script is read.
using ScriptedScreenshotHandler = void (*)(const std::string& fileName);
void SetScriptedScreenshotHandler(ScriptedScreenshotHandler handler);
// One finger's event as the system hands it to the views of the key window: `point` in window
// points; a began (phase 0) finds the view under it, later phases go to that view, an end or a
// cancel forgets the finger. False when nothing was delivered (no key window, no finger of that
// id down, no view under the point).
bool DeliverTouchToKeyWindow(int touchId, int phase, CGPoint point, int tapCount, double timestamp);
// A screenshot of the next presented frame under that plain file name, through the installed
// handler; false (nothing taken) without one.
bool TakeScreenshotOfNextFrame(const std::string& fileName);
// Forgets the script's live touches (tests, reset).
void ResetScriptedTouches();
// Whether a scripted finger is down (began and not yet ended or cancelled).
bool ScriptedTouchesDown();
