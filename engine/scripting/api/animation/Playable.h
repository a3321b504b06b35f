// The script view of the director ("NuvraEngine.Experimental.Director"): `Playable`, the base of
// script playable classes (its first field holds the native node's address, cleared when the node
// goes away; a derived class defines any of "PrepareFrame" (FrameData), "ProcessFrame" (FrameData,
// object), "OnSetTime" (float) and "OnSetPlayState" (int), which the node calls), the `FrameData`
// value those callbacks receive, and `DirectorPlayer` with its Stop. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineDirectorClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"

#include <cstdint>

namespace NuvraEngine::Experimental::Director
{
struct FrameData
{
    uint32_t m_UpdateId = 0;
    double m_Time = 0.0;
    double m_LastTime = 0.0;
    float m_TimeScale = 0.0f;

    uint32_t get_updateId() const { return m_UpdateId; }
    double get_time() const { return m_Time; }
    double get_lastTime() const { return m_LastTime; }
    float get_timeScale() const { return m_TimeScale; }
    static void RegisterClass(Runtime::ClassBuilder<FrameData>& builder);
};

class Playable : public System::Object
{
public:
    void* GetNativePtr() const { return m_Ptr; }
    void SetNativePtr(void* native) { m_Ptr = native; }
    static void RegisterClass(Runtime::ClassBuilder<Playable>& builder);

private:
    void* m_Ptr = nullptr;
};

class DirectorPlayer : public Behaviour
{
public:
    void Stop();
    static void RegisterClass(Runtime::ClassBuilder<DirectorPlayer>& builder);
};
} // namespace NuvraEngine::Experimental::Director

void RegisterNuvraEngineDirectorClasses();
