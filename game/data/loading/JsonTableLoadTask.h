// JsonTableLoadTask: the routine that loads one table kept as zlib-compressed JSON text in a text
// asset (made by DataMgr::LoadJsonTable<T>). Step 1 loads the text asset of the name into a new
// holder and waits. Step 2: without an asset a note goes to the game's debug log and the routine
// ends (no handler call, not counted). Otherwise the bytes are inflated (always; at most
// PacketCodec::kTableInflateLimit bytes), read as text (ReadTableText) and mapped to an array of
// the record type; the owner counts the table, then the handler gets the rows when both are
// there. Any error on that path is written to the engine's log as an error naming the table,
// then the error itself, and the table is not counted. Runs once. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
}
namespace System
{
class String;
}

class DataMgr;
class ObjectHolder;
class TableLoadedHandler;

class JsonTableLoadTask final : public System::Object, public System::Collections::IEnumerator
{
public:
    JsonTableLoadTask() {}
    // rowClass: the table's record type.
    JsonTableLoadTask(DataMgr* owner, Runtime::Class* rowClass, System::String* assetName, TableLoadedHandler* onLoaded)
        : name(assetName), handler(onLoaded), dataMgr(owner), recordClass(rowClass)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    // Table bytes as text: UTF-8 unless a byte-order mark says otherwise (UTF-8, UTF-16 LE or
    // BE; the mark is dropped). A null array raises NullReferenceException.
    static System::String* ReadTableText(System::ArrayOf<uint8_t>* bytes);
    // Writes "<what> \"<name>\" failed to load" as an error to the engine's log, then the error.
    static void LogTableError(const char* what, System::String* name, System::Object* error);

    static void RegisterClass(Runtime::ClassBuilder<JsonTableLoadTask>& builder);

private:
    System::String* name = nullptr;
    TableLoadedHandler* handler = nullptr;
    DataMgr* dataMgr = nullptr;
    Runtime::Class* recordClass = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
    ObjectHolder* holder = nullptr;
};
