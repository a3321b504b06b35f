/*
 * Fetches one JSON table over two effective calls of MoveNext, with step recording which comes
 * next. The first builds the address and yields the request, so the caller must resume the task
 * only once that request has ended. The second turns the bytes into rows, counts the table on the
 * DataMgr and passes the rows to the handler. Later calls return false.
 */
#include "game/data/loading/TableDownloadTask.h"

#include "engine/scripting/api/web/WWW.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/JsonTableLoadTask.h"
#include "game/data/loading/TableLoadedHandler.h"
#include "game/framework/GameLog.h"
#include "game/framework/update/ResPath.h"
#include "game/lib/json/JsonCodec.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/String.h"

bool TableDownloadTask::MoveNext()
{
    current = nullptr;
    if (step == 0)
    {
        step = 1;
        // For the name "NoticeTable" this gives "tables/NoticeTable.json".
        System::String* path = System::String::Concat(
            System::String::Concat(System::String::NewUtf8(kPathPrefix), name), System::String::NewUtf8(kPathSuffix));
        download = Runtime::New<NuvraEngine::WWW>(ResPath::DataUrl(path));
        current = download;
        return true;
    }
    if (step != 1)
        return false;
    // Set before any work that can raise, so a task that fails here is finished and does not read
    // the download again.
    step = 2;
    NuvraEngine::WWW* request = download;
    download = nullptr;
    System::String* error = request->get_error();
    if (error != nullptr && error->GetLength() > 0)
    {
        request->Dispose();
        GameLog::Log(System::String::Concat(System::String::NewUtf8("Table download failed: "), name));
        return false;
    }
    // The class passed is the one-dimensional array of the record type, which is what makes the
    // static_cast to System::Array below valid.
    System::Object* rows =
        Json::JsonCodec::DeserializeAs(JsonTableLoadTask::ReadTableText(request->get_bytes()), recordClass->GetArrayClass(1));
    // Counting does not depend on the rows: text that maps to null is still counted, though the
    // handler is not called.
    dataMgr->CountLoadedTable();
    request->Dispose();
    if (handler != nullptr && rows != nullptr)
        handler->Invoke(static_cast<System::Array*>(rows));
    return false;
}

void TableDownloadTask::RegisterClass(Runtime::ClassBuilder<TableDownloadTask>& builder)
{
    builder.Field("name", &TableDownloadTask::name);
    builder.Field("handler", &TableDownloadTask::handler);
    builder.Field("dataMgr", &TableDownloadTask::dataMgr);
    builder.Field("current", &TableDownloadTask::current);
    builder.Field("download", &TableDownloadTask::download);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&TableDownloadTask::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&TableDownloadTask::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
