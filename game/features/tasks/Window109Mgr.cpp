/*
 * Holds one replaceable list of entries and describes both classes to the runtime field by field.
 * The list exists from construction on, and a null handed in turns into a fresh empty list, so a
 * reader can walk it without testing for null.
 */
#include "game/features/tasks/Window109Mgr.h"

#include "engine/scripting/api/graphics/Sprite.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

Window109Mgr::Window109Mgr() : entries(Runtime::New<Entries>()) {}

void Window109Mgr::SetEntries(Entries* list)
{
    // The caller's list itself is kept, not a copy, so entries the caller adds or removes later
    // show up here as well.
    entries = list != nullptr ? list : Runtime::New<Entries>();
}

void Window109Entry::RegisterClass(Runtime::ClassBuilder<Window109Entry>& builder)
{
    builder.Field("name", &Window109Entry::name);
    builder.Field("icon", &Window109Entry::icon);
    builder.Field("level", &Window109Entry::level);
    builder.Field("progress", &Window109Entry::progress);
    builder.Field("target", &Window109Entry::target);
    builder.Field("description", &Window109Entry::description);
    builder.Field("tags", &Window109Entry::tags);
    builder.Field("value", &Window109Entry::value);
    builder.Field("finished", &Window109Entry::finished);
    builder.Field("secondFinished", &Window109Entry::secondFinished);
    builder.Field("status", &Window109Entry::status);
    builder.Field("shortcutId", &Window109Entry::shortcutId);
    builder.Field("shortcutArgument", &Window109Entry::shortcutArgument);
}

void Window109Mgr::RegisterClass(Runtime::ClassBuilder<Window109Mgr>& builder)
{
    builder.Field("entries", &Window109Mgr::entries);
}
