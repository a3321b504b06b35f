#include "engine/scripting/api/animation/Playable.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace NuvraEngine::Experimental::Director
{
namespace
{
InternalCall<void(DirectorPlayer*)> s_DirectorPlayerStop{"NuvraEngine.Experimental.Director.DirectorPlayer::Stop()"};
} // namespace

void FrameData::RegisterClass(Runtime::ClassBuilder<FrameData>& builder)
{
    builder.Field("m_UpdateId", &FrameData::m_UpdateId);
    builder.Field("m_Time", &FrameData::m_Time);
    builder.Field("m_LastTime", &FrameData::m_LastTime);
    builder.Field("m_TimeScale", &FrameData::m_TimeScale);
    builder.Method<&FrameData::get_updateId>("get_updateId");
    builder.Method<&FrameData::get_time>("get_time");
    builder.Method<&FrameData::get_lastTime>("get_lastTime");
    builder.Method<&FrameData::get_timeScale>("get_timeScale");
}

void Playable::RegisterClass(Runtime::ClassBuilder<Playable>& builder)
{
    builder.Field("m_Ptr", &Playable::m_Ptr);
}

void DirectorPlayer::Stop()
{
    s_DirectorPlayerStop(this);
}

void DirectorPlayer::RegisterClass(Runtime::ClassBuilder<DirectorPlayer>& builder)
{
    builder.Method<&DirectorPlayer::Stop>("Stop");
}
} // namespace NuvraEngine::Experimental::Director

void RegisterNuvraEngineDirectorClasses()
{
    using namespace NuvraEngine::Experimental::Director;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    const char* space = "NuvraEngine.Experimental.Director";
    if (Runtime::MetadataRegistry::FindClass(engine, space, "FrameData") == nullptr)
        Runtime::RegisterValueType<FrameData>(engine, space, "FrameData");
    if (Runtime::MetadataRegistry::FindClass(engine, space, "Playable") == nullptr)
        Runtime::RegisterClass<Playable, System::Object>(engine, space, "Playable");
    if (Runtime::MetadataRegistry::FindClass(engine, space, "DirectorPlayer") == nullptr)
        Runtime::RegisterClass<DirectorPlayer, NuvraEngine::Behaviour>(engine, space, "DirectorPlayer");
}
