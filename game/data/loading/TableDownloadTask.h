// TableDownloadTask: the routine that downloads one table kept as JSON text on the content server
// (made by DataMgr::DownloadJsonTable<T>). Step 1 fetches kPathPrefix + name + kPathSuffix at
// the content address that ResPath::DataUrl makes for it and waits. Step 2: a download that
// reports an error is released, a note naming the path goes to the game's debug log and the
// routine ends (no handler call, not counted). Otherwise the bytes are read as text
// (JsonTableLoadTask::ReadTableText) and mapped to an array of the record type, the owner counts
// the table, the download is released and the handler gets the rows when both are there. An
// error while reading or mapping the text ends the routine with that error. Runs once. Main
// thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class WWW;
}
namespace Runtime
{
class Class;
}
namespace System
{
class String;
}

class DataMgr;
class TableLoadedHandler;

class TableDownloadTask final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr const char* kPathPrefix = "tables/";
    static constexpr const char* kPathSuffix = ".json";

    TableDownloadTask() {}
    // rowClass: the table's record type.
    TableDownloadTask(DataMgr* owner, Runtime::Class* rowClass, System::String* tableName, TableLoadedHandler* onLoaded)
        : name(tableName), handler(onLoaded), dataMgr(owner), recordClass(rowClass)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<TableDownloadTask>& builder);

private:
    System::String* name = nullptr;
    TableLoadedHandler* handler = nullptr;
    DataMgr* dataMgr = nullptr;
    Runtime::Class* recordClass = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
    NuvraEngine::WWW* download = nullptr;
};
