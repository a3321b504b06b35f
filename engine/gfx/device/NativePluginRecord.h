// The process-wide list of native plugins (code linked into the application outside the
// engine) in registration order. A plugin may take rendering events issued through the device,
// each bracketed by the device's plugin-rendering begin and end so its cached state stays
// valid, and may offer audio effect definitions. Nothing in the player registers one; the list
// lives as a runtime static ("NativePlugins"), created on the first registration otherwise.
// Main thread only (the thread that owns the device); not locked.
#pragma once

struct NativePluginRecord
{
    // Receives the event id of `IssuePluginEvent`; may be null.
    void (*renderEvent)(int eventID) = nullptr;
    // Stores a pointer to an array of effect definitions and answers their count; may be null.
    int (*audioEffectDefinitions)(void*** outDefinitions) = nullptr;
};

// Appends a copy of the record.
void RegisterNativePlugin(const NativePluginRecord& record);
// Empties the list.
void ClearNativePlugins();
int GetNativePluginCount();
// The plugin's count of definitions when the index names a plugin with an audio-effect
// callback, else 0.
int GetPluginAudioEffectDefinitions(int index, void*** outDefinitions);
// Without a device returns at once; otherwise every plugin with a rendering callback receives
// the id between the real device's `BeginPluginRendering` and `EndPluginRendering`. A callback
// may register further plugins; they are called in the same pass.
void IssuePluginEvent(int eventID);
