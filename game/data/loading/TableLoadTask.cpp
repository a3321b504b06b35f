/*
 * Drives the load of one table as a routine in two resumes: the first starts the asset load and
 * yields it, the second turns the loaded asset into rows and hands them on. MoveNext keeps the
 * position in step and leaves the second half to Finish, which finds the asset in the holder
 * created by the first half. Whoever runs the routine must therefore let the yielded load end
 * before resuming. The missing-asset branch lets errors out, while errors met during parsing and
 * storing are caught and logged.
 */
#include "game/data/loading/TableLoadTask.h"

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/core/Resources.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/JsonTableLoadTask.h"
#include "game/data/loading/TableBytesParser.h"
#include "game/data/loading/TableLoadedHandler.h"
#include "game/framework/GameLog.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

// Each check raises a runtime exception instead of reading through a null pointer or past the
// array, so the catch in Finish can log it. The missing-asset branch calls this outside that try,
// and there the exception leaves MoveNext.
TableLoadedHandler* TableLoadTask::FirstHandler() const
{
    if (handlers == nullptr)
        Runtime::ThrowNullReference();
    if (handlers->GetLength() == 0)
        Runtime::ThrowIndexOutOfRange();
    TableLoadedHandler* first = (*handlers)[0];
    if (first == nullptr)
        Runtime::ThrowNullReference();
    return first;
}

bool TableLoadTask::MoveNext()
{
    // Cleared on every resume, so get_Current gives null once the routine has ended.
    current = nullptr;
    if (step == 0)
    {
        step = 1;
        holder = Runtime::New<ObjectHolder>();
        current = dynamic_cast<System::Object*>(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(name, holder));
        return true;
    }
    // Step 2 means finished: further calls return false and touch nothing.
    if (step != 1)
        return false;
    // Set before Finish runs, so that a handler error that escapes from it cannot make a later
    // MoveNext deliver the table twice.
    step = 2;
    return Finish();
}

bool TableLoadTask::Finish()
{
    NuvraEngine::Object* asset = holder->get_Value();
    if (!NuvraEngine::Object::op_Implicit(asset))
    {
        GameLog::Log(System::String::Concat(System::String::NewUtf8("Table asset missing: "), name));
        // The handler receives a zero-length array of the record type, not null.
        System::Array* empty = System::Array::New(recordClass, 0);
        FirstHandler()->Invoke(empty);
        return false;
    }
    // Tested after the missing asset, so a task without a parser still reports empty rows when its
    // asset is absent.
    if (parser == nullptr)
        return false;
    try
    {
        auto* text = Runtime::As<NuvraEngine::TextAsset>(asset);
        if (text == nullptr)
            Runtime::ThrowInvalidCast("The table asset is not a text asset.");
        System::ArrayOf<uint8_t>* bytes = text->get_bytes();
        if (bytes == nullptr)
            Runtime::ThrowNullReference();
        if (isCompressed)
        {
            bytes = PacketCodec::Decompress(bytes, 0, bytes->GetLength());
            if (bytes == nullptr)
                Runtime::ThrowInvalidOperation("The table data does not inflate.");
        }
        // Counts the bytes after inflation: 1,000 stored bytes that inflate to 4,000 add 4,000.
        // They are added before parsing, so a table that then fails still leaves its bytes in the
        // total.
        dataMgr->AddLoadedTableBytes(bytes->GetLength());
        // Checked before the parser runs, so rows are not built when there is no array to take a
        // handler from. A null first entry shows up only in FirstHandler, after parsing.
        if (handlers == nullptr)
            Runtime::ThrowNullReference();
        if (handlers->GetLength() == 0)
            Runtime::ThrowIndexOutOfRange();
        System::Array* rows = parser->Invoke<System::Array*>(bytes);
        FirstHandler()->Invoke(rows);
        dataMgr->CountLoadedTable();
    }
    catch (System::Exception* error)
    {
        // The error stops here, and the routine then ends just as it does after a success.
        JsonTableLoadTask::LogTableError("Table", name, error);
    }
    return false;
}

// The names are tied to the members by hand. The step and recordClass members are not registered.
void TableLoadTask::RegisterClass(Runtime::ClassBuilder<TableLoadTask>& builder)
{
    builder.Field("name", &TableLoadTask::name);
    builder.Field("isCompressed", &TableLoadTask::isCompressed);
    builder.Field("parser", &TableLoadTask::parser);
    builder.Field("handlers", &TableLoadTask::handlers);
    builder.Field("dataMgr", &TableLoadTask::dataMgr);
    builder.Field("current", &TableLoadTask::current);
    builder.Field("holder", &TableLoadTask::holder);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&TableLoadTask::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&TableLoadTask::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
