/*
 * Builds and searches a table of shot sets kept in one managed array, and describes its types to
 * the runtime. Store swaps in a new array built from native rows, and GetShotSet scans that array
 * from the front. The two share nothing but the sets pointer, which is null both before the first
 * store and after an empty one.
 */
#include "game/data/tables/CameraShotSets.h"

#include "game/data/records/RecordConventions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void CameraShotStep::RegisterClass(Runtime::ClassBuilder<CameraShotStep>& builder)
{
    RECORD_FIELD(builder, CameraShotStep, targetId);
    RECORD_FIELD(builder, CameraShotStep, secondTargetId);
    RECORD_FIELD(builder, CameraShotStep, durationMs);
    RECORD_FIELD(builder, CameraShotStep, parameters);
}

void CameraShotSet::RegisterClass(Runtime::ClassBuilder<CameraShotSet>& builder)
{
    RECORD_FIELD(builder, CameraShotSet, id);
    RECORD_FIELD(builder, CameraShotSet, used);
    RECORD_FIELD(builder, CameraShotSet, steps);
}

void CameraShotSets::Store(const CameraShotSet* given, int32_t count)
{
    // A negative count is treated like 0, so the allocation below runs only with at least one row
    // to copy.
    if (given == nullptr || count <= 0)
    {
        sets = nullptr;
        return;
    }
    sets = System::ArrayOf<CameraShotSet>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*sets)[i] = given[i];
}

CameraShotSet CameraShotSets::GetShotSet(uint16_t id) const
{
    // The null test sits in the loop condition, so an empty table falls through to the zeroed set
    // like a missing id.
    for (int32_t i = 0; sets != nullptr && i < sets->GetLength(); ++i)
        if ((*sets)[i].id == id)
            return (*sets)[i];
    return CameraShotSet{};
}

void CameraShotSets::RegisterClass(Runtime::ClassBuilder<CameraShotSets>& builder)
{
    builder.Field("sets", &CameraShotSets::sets);
}

void RegisterCameraShotSetClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a nested call made during them would return at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<CameraShotStep>(game, "", "CameraShotStep");
    Runtime::RegisterValueType<CameraShotSet>(game, "", "CameraShotSet");
    Runtime::RegisterClass<CameraShotSets, System::Object>(game, "", "CameraShotSets");
}
