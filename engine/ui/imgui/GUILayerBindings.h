// The internal call of the script GUI layer: "NuvraEngine.GUILayer::INTERNAL_CALL_HitTest" (the
// camera's GUI layer and a screen position in pixels, z ignored; the script wrapper of the
// element `GUILayer::HitTest` finds, or null; a null or destroyed layer raises
// NullReferenceException). Call `RegisterGUILayerInternalCalls` once at start-up on the main
// thread.
#pragma once

void RegisterGUILayerInternalCalls();
