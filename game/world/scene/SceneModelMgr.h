// SceneModel, SceneModelMgr: the scene's server models by their 16-bit ids, a plain singleton.
// A model comes with the scene's model list (12-byte entries: id, two bytes, two 32-bit values),
// takes the server's updates (8-byte records: two bytes, three 16-bit values) and a state byte;
// state 2 drops it. Operations on ids the manager does not hold do nothing. The models' drawing
// comes with the world presentation. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One entry of the scene's model list as the server sends it.
struct ModelListEntry
{
    uint16_t modelId = 0;
    uint8_t kind = 0;
    uint8_t variant = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
};

// One update of a model as the server sends it.
struct ModelRecord
{
    uint8_t byteA = 0;
    uint8_t byteB = 0;
    uint16_t values[3] = {};
};

class SceneModel final : public System::Object
{
public:
    SceneModel() {}

    const ModelListEntry& GetEntry() const { return entry; }
    const ModelRecord& GetRecord() const { return record; }
    uint8_t GetState() const { return state; }
    int32_t GetUpdateCount() const { return updates; }

    static void RegisterClass(Runtime::ClassBuilder<SceneModel>& builder);

private:
    friend class SceneModelMgr;

    ModelListEntry entry{};
    ModelRecord record{};
    uint8_t state = 0;
    int32_t updates = 0;
};

class SceneModelMgr final : public Singleton<SceneModelMgr>
{
public:
    static constexpr uint8_t kDroppedState = 2;

    SceneModelMgr() {}

    // Each entry in order: a new model in the entry's state (its first byte after the id); id 0,
    // and an id already held (which keeps its first entry), are skipped.
    void LoadModels(const ModelListEntry* entries, int32_t count);
    void UpdateModel(uint16_t id, const ModelRecord& record);
    void SetModelState(uint16_t id, uint8_t state);
    SceneModel* Find(uint16_t id) const;
    int32_t GetModelCount() const;
    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<SceneModelMgr>& builder);

private:
    System::Collections::Generic::List<SceneModel*>* models = nullptr;
};
