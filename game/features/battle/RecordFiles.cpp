/*
 * Builds the path for a record file and checks its key and name before Save creates a table or
 * touches the disk.
 */
#include "game/features/battle/RecordFiles.h"

#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/System/String.h"

System::String* RecordFiles::GetPath(System::String* name)
{
    System::String* folder = NuvraEngine::Application::get_persistentDataPath();
    return System::String::Concat(System::String::Concat(folder, System::String::NewUtf8("/")), name);
}

// Save passes a null key for a null record, so that case is refused here too.
bool RecordFiles::Accepts(System::String* key, System::String* name)
{
    if (System::String::IsNullOrEmpty(key) || System::String::IsNullOrEmpty(name))
    {
        NuvraEngine::Debug::LogError(System::String::NewUtf8("A record file needs a record key and a file name."));
        return false;
    }
    return true;
}
