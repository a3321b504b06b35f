// Installs the engine's reapply-driven-properties callback, which raises the scripts'
// `RectTransform.reapplyDrivenProperties` event with the rect's wrapper. Once at start-up, with
// the transform calls (main thread).
#pragma once

namespace NuvraEngine
{
void InstallReapplyDrivenPropertiesHook();
}
