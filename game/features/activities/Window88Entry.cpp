/*
 * Makes activity entries with just kind and state filled in, leaving name, activity id and
 * activity for the caller to set, and registers the fields with the runtime under their names.
 */
#include "game/features/activities/Window88Entry.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

Window88Entry* Window88Entry::New(int32_t kind, int32_t state)
{
    Window88Entry* entry = Runtime::New<Window88Entry>();
    entry->kind = kind;
    entry->state = state;
    return entry;
}

void Window88Entry::RegisterClass(Runtime::ClassBuilder<Window88Entry>& builder)
{
    builder.Field("kind", &Window88Entry::kind);
    builder.Field("name", &Window88Entry::name);
    builder.Field("activityId", &Window88Entry::activityId);
    builder.Field("state", &Window88Entry::state);
    builder.Field("activity", &Window88Entry::activity);
}
