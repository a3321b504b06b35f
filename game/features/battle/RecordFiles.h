// RecordFiles: small records kept as files in the application's persistent data folder. A
// record is a RecordTable record keyed by a text (TableRecord<String*>, writing its own fields);
// Save stores it alone in a record table file under the name (created or replaced). A record
// with an empty key, or an empty name, is refused with one engine-log error and nothing is
// written. Static; main thread.
#pragma once

#include "game/lib/generic/RecordTable.h"
#include "platform/runtime/New.h"

namespace System
{
class String;
}

class RecordFiles
{
public:
    // The persistent data folder, "/" and the name.
    static System::String* GetPath(System::String* name);

    // False when refused.
    template <class V>
    static bool Save(V* record, System::String* name)
    {
        if (!Accepts(record == nullptr ? nullptr : record->key, name))
            return false;
        auto* table = Runtime::New<RecordTable<System::String*, V>>();
        table->Add(record);
        table->Save(GetPath(name));
        return true;
    }

private:
    static bool Accepts(System::String* key, System::String* name);
};
