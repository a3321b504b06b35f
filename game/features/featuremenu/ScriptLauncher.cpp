/*
 * Starts an event script on a target with the id its source gives at that moment, so a changed
 * ScriptIdValue counts from the next Run.
 */
#include "game/features/featuremenu/ScriptLauncher.h"

#include "game/script/EventScriptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

ScriptLauncher::ScriptLauncher()
{
    ScriptIdValue* value = Runtime::New<ScriptIdValue>();
    // Both pointers must name one object: the collector follows only sourceObject, while
    // GetScriptId reads through source.
    sourceObject = value;
    source = value;
}

void ScriptLauncher::Run(System::Object* target) const
{
    EventScriptMgr::get_Instance()->Start(target, GetScriptId(), kSource, kKind, kOwner);
}

void ScriptIdValue::RegisterClass(Runtime::ClassBuilder<ScriptIdValue>& builder)
{
    builder.Field("value", &ScriptIdValue::value);
}

void ScriptLauncher::RegisterClass(Runtime::ClassBuilder<ScriptLauncher>& builder)
{
    builder.Field("sourceObject", &ScriptLauncher::sourceObject);
}
