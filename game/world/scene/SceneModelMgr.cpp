#include "game/world/scene/SceneModelMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void SceneModelMgr::LoadModels(const ModelListEntry* entries, int32_t count)
{
    if (models == nullptr)
        models = Runtime::New<System::Collections::Generic::List<SceneModel*>>();
    for (int32_t i = 0; i < count; ++i)
    {
        // Id 0 is never an object; an id already held keeps its first entry.
        if (entries[i].modelId == 0 || Find(entries[i].modelId) != nullptr)
            continue;
        SceneModel* model = Runtime::New<SceneModel>();
        models->Add(model);
        model->entry = entries[i];
        model->state = entries[i].kind;
    }
}

void SceneModelMgr::UpdateModel(uint16_t id, const ModelRecord& record)
{
    if (SceneModel* model = Find(id))
    {
        model->record = record;
        ++model->updates;
    }
}

void SceneModelMgr::SetModelState(uint16_t id, uint8_t state)
{
    SceneModel* model = Find(id);
    if (model == nullptr)
        return;
    model->state = state;
    if (state == kDroppedState)
        models->Remove(model);
}

SceneModel* SceneModelMgr::Find(uint16_t id) const
{
    for (int32_t i = 0; i < GetModelCount(); ++i)
        if (models->Get(i)->entry.modelId == id)
            return models->Get(i);
    return nullptr;
}

int32_t SceneModelMgr::GetModelCount() const
{
    return models == nullptr ? 0 : models->GetCount();
}

void SceneModelMgr::Clear()
{
    if (models != nullptr)
        models->Clear();
}

void SceneModel::RegisterClass(Runtime::ClassBuilder<SceneModel>&)
{
}

void SceneModelMgr::RegisterClass(Runtime::ClassBuilder<SceneModelMgr>& builder)
{
    builder.Field("models", &SceneModelMgr::models);
}
