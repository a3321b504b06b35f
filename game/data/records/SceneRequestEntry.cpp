/*
 * Fills, resets and registers a scene request. The current scene value comes through one function
 * pointer shared by every request, so the source has to be set before Init is called for the real
 * value to be recorded.
 */
#include "game/data/records/SceneRequestEntry.h"

#include "game/data/records/RecordConventions.h"

namespace
{
uint16_t (*g_SceneValueSource)() = nullptr;
} // namespace

void SceneRequestEntry::SetSceneValueSource(uint16_t (*source)())
{
    g_SceneValueSource = source;
}

void SceneRequestEntry::Init(int32_t requested)
{
    kind = 0;
    value = requested;
    state = 0;
    // The source is asked once, here; a request already made keeps its sceneValue when the scene
    // changes later.
    sceneValue = g_SceneValueSource != nullptr ? g_SceneValueSource() : 0;
    extra = 0;
}

void SceneRequestEntry::Reset()
{
    kind = 0;
    value = 0;
    state = 255;
    sceneValue = 0;
    extra = 0;
}

void SceneRequestEntry::RegisterClass(Runtime::ClassBuilder<SceneRequestEntry>& builder)
{
    RECORD_FIELD(builder, SceneRequestEntry, kind);
    RECORD_FIELD(builder, SceneRequestEntry, value);
    RECORD_FIELD(builder, SceneRequestEntry, state);
    RECORD_FIELD(builder, SceneRequestEntry, sceneValue);
    RECORD_FIELD(builder, SceneRequestEntry, extra);
}
