#include "game/data/records/SceneRequestEntry.h"

#include "game/data/records/RecordConventions.h"
#include "game/windows/scene/SceneMgr.h"

void SceneRequestEntry::Init(int32_t requested)
{
    kind = 0;
    value = requested;
    state = 0;
    sceneValue = SceneMgr::get_Instance()->GetSceneValue();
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
