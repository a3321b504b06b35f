/*
 * Builds the description an actor is spawned from, out of a model, a character's model list, an
 * actor row or a plain variant flag. The first three go through FromModel, which clears the record
 * and then sets the model's values and the default times; a constructor adds its own values only
 * after that. The character and actor row constructors look the model up through DataMgr, so its
 * instance has to exist by then. ClearFields, the copy constructor and RegisterClass each list the
 * same fields in the same order, and a new field belongs in all three.
 */
#include "game/data/records/ActorSpawnInfo.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ModelRow.h"
#include "game/data/records/RecordConventions.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"

void ActorTagEntry::RegisterClass(Runtime::ClassBuilder<ActorTagEntry>& builder)
{
    RECORD_FIELD(builder, ActorTagEntry, value);
    RECORD_FIELD(builder, ActorTagEntry, code);
}

void ActorTimingEntry::RegisterClass(Runtime::ClassBuilder<ActorTimingEntry>& builder)
{
    RECORD_FIELD(builder, ActorTimingEntry, id);
    RECORD_FIELD(builder, ActorTimingEntry, timeA);
    RECORD_FIELD(builder, ActorTimingEntry, timeB);
}

// Sets each field explicitly, since the record is also cleared during reuse, when member
// initialisers no longer run. The texts become the empty string, not null.
void ActorSpawnInfo::ClearFields()
{
    id = 0;
    stateByte = 0;
    stateWord = 0;
    intA = 0;
    intB = 0;
    sizeFactor = 0.0f;
    enabled = 0;
    variant = 0;
    sourceId = 0;
    name = System::String::GetEmpty();
    mode = 0;
    label = System::String::GetEmpty();
    option = 0;
    // The one number that does not clear to 0: it is a factor, and 1.0 leaves the size as it is.
    scale = 1.0f;
    timeA = 0.0f;
    timeB = 0.0f;
    wordA = 0;
    wordB = 0;
    byteA = 0;
    wordC = 0;
    byteB = 0;
    wordD = 0;
    byteC = 0;
    byteD = 0;
    wordE = 0;
    wordF = 0;
    byteE = 0;
    wordG = 0;
    byteF = 0;
    modelKind = 0;
    modelId = 0;
    param = 0;
    intC = 0;
    wordH = 0;
    wordI = 0;
    soundId = 0;
    altSoundId = 0;
    tag = ActorTagEntry{};
    byteG = 0;
}

// Shared by the constructors that start from a model row. It wipes the record first, so anything a
// caller set before the call is gone. Scale stays 1.0 and sizeFactor 0 unless the caller sets them
// afterwards.
void ActorSpawnInfo::FromModel(int32_t newId, uint16_t newParam, const ModelRow& model)
{
    ClearFields();
    id = newId;
    enabled = 1;
    variant = model.variant;
    mode = 1;
    // Defaults that the actor row constructor may replace with the row's own times.
    timeA = kDefaultTimeA;
    timeB = kDefaultTimeB;
    byteD = 1;
    modelKind = model.kind;
    modelId = model.id;
    param = newParam;
    soundId = model.soundId;
    altSoundId = model.altSoundId;
}

// Leaves a cleared record: enabled is 0 and both times are 0, not the defaults that FromModel
// gives.
ActorSpawnInfo::ActorSpawnInfo()
{
    ClearFields();
    Reset();
}

ActorSpawnInfo::ActorSpawnInfo(int32_t newId, uint16_t newParam, const ModelRow& model)
{
    FromModel(newId, newParam, model);
}

// Picks one model from the character's list, falling back to the first for an index outside it:
// with ids 10, 20, 30, index 1 gives 20, while 5 and -1 give 10. The list needs at least one id,
// as the fallback reads element 0.
ActorSpawnInfo::ActorSpawnInfo(int32_t newId, const CharacterRow& owner, int32_t index)
{
    const Runtime::Ref<System::ArrayOf<uint16_t>> ids(owner.modelIds);
    const bool inside = index >= 0 && index < ids->GetLength();
    const uint16_t chosen = inside ? ids->At(index) : ids->At(0);
    FromModel(newId, owner.actorParam, DataMgr::get_Instance()->GetModel(chosen));
}

// Starts from the row's model, then lays the row's own size, scale, times and effect over it. The
// order matters, because FromModel clears those fields.
ActorSpawnInfo::ActorSpawnInfo(int32_t newId, const ActorRow& row)
{
    FromModel(newId, row.param, DataMgr::get_Instance()->GetModel(row.modelId));
    sizeFactor = static_cast<float>(row.size);
    sourceId = row.id;
    // A percentage made into a factor: 120 gives about 1.2.
    scale = static_cast<float>(row.scalePercent) * 0.01f;
    // Only a time of at least 1 ms replaces the default; 0 or a negative value keeps it. 2500
    // gives 2.5 seconds.
    if (row.timeAMs >= 1)
        timeA = static_cast<float>(row.timeAMs) / 1000.0f;
    if (row.timeBMs >= 1)
        timeB = static_cast<float>(row.timeBMs) / 1000.0f;
    tag.value = row.effectId;
    tag.code = row.effectCode;
}

// Reads no table: the model id and param come from one of two pairs of constants. Unlike FromModel
// it leaves mode, byteD and both sound ids at 0, and the caller decides whether the actor is
// enabled.
ActorSpawnInfo::ActorSpawnInfo(int32_t newId, uint8_t variantFlag, uint8_t enabledValue)
{
    ClearFields();
    id = newId;
    enabled = enabledValue;
    variant = variantFlag;
    timeA = kDefaultTimeA;
    timeB = kDefaultTimeB;
    modelKind = 1;
    // Any nonzero flag selects the variant pair, while the variant field keeps the exact byte
    // passed in.
    modelId = variantFlag != 0 ? kVariantModelId : kPlainModelId;
    param = variantFlag != 0 ? kVariantParam : kPlainParam;
}

// The base is constructed anew and not copied from the other object. Being written by hand, this
// copies just what it lists; a field left out would not take the other's value.
ActorSpawnInfo::ActorSpawnInfo(const ActorSpawnInfo& other) : System::Object()
{
    id = other.id;
    stateByte = other.stateByte;
    stateWord = other.stateWord;
    intA = other.intA;
    intB = other.intB;
    sizeFactor = other.sizeFactor;
    enabled = other.enabled;
    variant = other.variant;
    sourceId = other.sourceId;
    // Name and label are shared as pointers, while tag is copied by value.
    name = other.name;
    mode = other.mode;
    label = other.label;
    option = other.option;
    scale = other.scale;
    timeA = other.timeA;
    timeB = other.timeB;
    wordA = other.wordA;
    wordB = other.wordB;
    byteA = other.byteA;
    wordC = other.wordC;
    byteB = other.byteB;
    wordD = other.wordD;
    byteC = other.byteC;
    byteD = other.byteD;
    wordE = other.wordE;
    wordF = other.wordF;
    byteE = other.byteE;
    wordG = other.wordG;
    byteF = other.byteF;
    modelKind = other.modelKind;
    modelId = other.modelId;
    param = other.param;
    intC = other.intC;
    wordH = other.wordH;
    wordI = other.wordI;
    soundId = other.soundId;
    altSoundId = other.altSoundId;
    tag = other.tag;
    byteG = other.byteG;
}

// The public way back to an empty record; afterwards the object can be filled again.
void ActorSpawnInfo::Reset()
{
    ClearFields();
}

// Compares kind and id together, since an equal id under another kind counts as a different model.
// Scale, param, variant and the rest play no part, so two infos can match here and still look
// different.
bool ActorSpawnInfo::SameModel(const ActorSpawnInfo* other) const
{
    const Runtime::Ref<const ActorSpawnInfo> that(other);
    return modelKind == that->modelKind && modelId == that->modelId;
}

void ActorSpawnInfo::RegisterClass(Runtime::ClassBuilder<ActorSpawnInfo>& builder)
{
    RECORD_FIELD(builder, ActorSpawnInfo, id);
    RECORD_FIELD(builder, ActorSpawnInfo, stateByte);
    RECORD_FIELD(builder, ActorSpawnInfo, stateWord);
    RECORD_FIELD(builder, ActorSpawnInfo, intA);
    RECORD_FIELD(builder, ActorSpawnInfo, intB);
    RECORD_FIELD(builder, ActorSpawnInfo, sizeFactor);
    RECORD_FIELD(builder, ActorSpawnInfo, enabled);
    RECORD_FIELD(builder, ActorSpawnInfo, variant);
    RECORD_FIELD(builder, ActorSpawnInfo, sourceId);
    RECORD_FIELD(builder, ActorSpawnInfo, name);
    RECORD_FIELD(builder, ActorSpawnInfo, mode);
    RECORD_FIELD(builder, ActorSpawnInfo, label);
    RECORD_FIELD(builder, ActorSpawnInfo, option);
    RECORD_FIELD(builder, ActorSpawnInfo, scale);
    RECORD_FIELD(builder, ActorSpawnInfo, timeA);
    RECORD_FIELD(builder, ActorSpawnInfo, timeB);
    RECORD_FIELD(builder, ActorSpawnInfo, wordA);
    RECORD_FIELD(builder, ActorSpawnInfo, wordB);
    RECORD_FIELD(builder, ActorSpawnInfo, byteA);
    RECORD_FIELD(builder, ActorSpawnInfo, wordC);
    RECORD_FIELD(builder, ActorSpawnInfo, byteB);
    RECORD_FIELD(builder, ActorSpawnInfo, wordD);
    RECORD_FIELD(builder, ActorSpawnInfo, byteC);
    RECORD_FIELD(builder, ActorSpawnInfo, byteD);
    RECORD_FIELD(builder, ActorSpawnInfo, wordE);
    RECORD_FIELD(builder, ActorSpawnInfo, wordF);
    RECORD_FIELD(builder, ActorSpawnInfo, byteE);
    RECORD_FIELD(builder, ActorSpawnInfo, wordG);
    RECORD_FIELD(builder, ActorSpawnInfo, byteF);
    RECORD_FIELD(builder, ActorSpawnInfo, modelKind);
    RECORD_FIELD(builder, ActorSpawnInfo, modelId);
    RECORD_FIELD(builder, ActorSpawnInfo, param);
    RECORD_FIELD(builder, ActorSpawnInfo, intC);
    RECORD_FIELD(builder, ActorSpawnInfo, wordH);
    RECORD_FIELD(builder, ActorSpawnInfo, wordI);
    RECORD_FIELD(builder, ActorSpawnInfo, soundId);
    RECORD_FIELD(builder, ActorSpawnInfo, altSoundId);
    // Registered as one field of struct type; its two members are described by ActorTagEntry's own
    // RegisterClass.
    RECORD_FIELD(builder, ActorSpawnInfo, tag);
    RECORD_FIELD(builder, ActorSpawnInfo, byteG);
}
