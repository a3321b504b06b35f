// Installs the engine's reapply-driven-properties callback: for a rect whose driven values must be
// applied again it raises the scripts' `RectTransform.reapplyDrivenProperties` event through
// "SendReapplyDrivenProperties" with the rect's wrapper. Once at start-up, with the canvas calls
// (main thread).
#pragma once

void InstallReapplyDrivenPropertiesHook();
