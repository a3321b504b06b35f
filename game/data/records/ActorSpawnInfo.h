// ActorSpawnInfo: what battle, world and window code fills before it asks for a character or
// object to be shown: the model row to use (kind and id), its sounds, sizes, scale, two
// timings in seconds, two texts and many small settings carried for the presentation code.
// Built by one of five constructors; those that take a model id look the ModelRow up in the
// data manager (a missing id gives a zero row). A managed object; main thread.
//
// ActorTagEntry (an effect id and code) is held inside it; ActorTimingEntry is a timing record
// of the world code.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

struct ActorRow;
struct CharacterRow;
struct ModelRow;

struct ActorTagEntry
{
    uint16_t value;
    uint8_t code;

    static void RegisterClass(Runtime::ClassBuilder<ActorTagEntry>& builder);
};

struct ActorTimingEntry
{
    uint16_t id;
    float timeA;
    float timeB;

    ActorTimingEntry() = default;
    ActorTimingEntry(uint16_t id, float timeA, float timeB) : id(id), timeA(timeA), timeB(timeB) {}

    static void RegisterClass(Runtime::ClassBuilder<ActorTimingEntry>& builder);
};

class ActorSpawnInfo final : public System::Object
{
public:
    static constexpr float kDefaultTimeA = 3.0f;
    static constexpr float kDefaultTimeB = 0.5f;
    // The models and parameters of the flag constructor, without and with its variant flag.
    static constexpr uint16_t kPlainModelId = 5;
    static constexpr uint16_t kVariantModelId = 6;
    static constexpr uint16_t kPlainParam = 10001;
    static constexpr uint16_t kVariantParam = 20001;

    // Empty texts, scale 1.0, every other field 0.
    ActorSpawnInfo();
    // From a model row: enabled, mode and byteD 1, the default timings, the row's model values.
    ActorSpawnInfo(int32_t id, uint16_t param, const ModelRow& model);
    // From a character: its model id at index (the first one for an index outside the array)
    // and its actorParam. A null id array raises NullReferenceException, an empty one
    // IndexOutOfRangeException.
    ActorSpawnInfo(int32_t id, const CharacterRow& owner, int32_t index);
    // From an actor row: its model, scale (percent), size, timings (a time below 1 ms keeps the
    // default) and effect tag; sourceId names the row.
    ActorSpawnInfo(int32_t id, const ActorRow& row);
    // The fixed model 5 (param 10001), or 6 (param 20001) when variantFlag is non-zero.
    ActorSpawnInfo(int32_t id, uint8_t variantFlag, uint8_t enabledValue);
    ActorSpawnInfo(const ActorSpawnInfo& other);
    ActorSpawnInfo& operator=(const ActorSpawnInfo&) = delete;

    // Every number 0 but scale 1.0, both texts empty, the tag zeroed.
    void Reset();
    // Whether both describe the same model (modelKind and modelId); null raises
    // NullReferenceException.
    bool SameModel(const ActorSpawnInfo* other) const;

    int32_t id;
    uint8_t stateByte;
    uint16_t stateWord;
    int32_t intA;
    int32_t intB;
    float sizeFactor;
    uint8_t enabled;
    uint8_t variant;
    uint16_t sourceId;
    System::String* name;
    uint16_t mode;
    System::String* label;
    uint8_t option;
    float scale;
    float timeA;
    float timeB;
    uint16_t wordA;
    uint16_t wordB;
    uint8_t byteA;
    uint16_t wordC;
    uint8_t byteB;
    uint16_t wordD;
    uint8_t byteC;
    uint8_t byteD;
    uint16_t wordE;
    uint16_t wordF;
    uint8_t byteE;
    uint16_t wordG;
    uint8_t byteF;
    uint8_t modelKind;
    uint16_t modelId;
    uint16_t param;
    int32_t intC;
    uint16_t wordH;
    uint16_t wordI;
    uint16_t soundId;
    uint16_t altSoundId;
    ActorTagEntry tag;
    uint8_t byteG;

    static void RegisterClass(Runtime::ClassBuilder<ActorSpawnInfo>& builder);

private:
    void ClearFields();
    void FromModel(int32_t id, uint16_t param, const ModelRow& model);
};
