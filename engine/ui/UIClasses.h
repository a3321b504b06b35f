// Registration of the UI system's classes in "NuvraEngine.UI.dll", and of the engine's graphics
// classes they build on when these are not registered yet. Call once on the main thread after
// RegisterNuvraEngineCoreClasses and before MetadataRegistry::Freeze; later calls do nothing.
#pragma once

void RegisterNuvraEngineUIClasses();

namespace Runtime
{
class Image;
}

namespace NuvraEngine::UI
{
// The event system's classes (events/) and the transition records and tweens (tween/), in the
// UI image; called by RegisterNuvraEngineUIClasses after the UI behaviour base.
void RegisterEventSystemClasses(Runtime::Image* image);
void RegisterTweenClasses(Runtime::Image* image);
// The selectable controls and their records and events.
void RegisterControlClasses(Runtime::Image* image);
// The layout groups, the layout element and the fitters.
void RegisterLayoutClasses(Runtime::Image* image);
// The event trigger and its entries (after the event system's classes).
void RegisterEventTriggerClasses(Runtime::Image* image);
// The dropdown, its options, list items and events (after the other controls).
void RegisterDropdownClasses(Runtime::Image* image);
// The default control builders and their sprite record.
void RegisterDefaultControlClasses(Runtime::Image* image);
// The canvas scaler and the mesh effects (shadow, outline, position as UV1).
void RegisterScalerAndEffectClasses(Runtime::Image* image);
} // namespace NuvraEngine::UI
