// TableLoadTask: the routine that loads one table of the table file format from a text asset
// (made by DataMgr::LoadTable<T>). Step 1 loads the text asset of the name into a new holder
// (ResUpdateMgr's two-argument load routine) and waits. Step 2:
// - no asset: a note goes to the game's debug log and an empty row array goes to the first
//   handler; a missing or empty handler array or a missing first handler raises out of the
//   routine. The table is not counted.
// - an asset but no parser: the routine ends.
// - otherwise: the asset's bytes (inflated when compressed is set, at most
//   PacketCodec::kTableInflateLimit bytes) add their count to the owner's table bytes, the
//   parser turns them into rows, the first handler gets the rows and the owner counts the table.
//   Any error on this path (bytes that do not inflate, a missing or empty handler array, a
//   parser's or handler's error, a missing first handler) is written to the engine's log as an
//   error naming the table, then the error itself, and the table is not counted.
// Handlers after the first are never called. The handler array is the caller's own (read when
// step 2 runs). Runs once; Reset raises NotSupportedException. Main thread.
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
class TableBytesParser;
class TableLoadedHandler;

class TableLoadTask final : public System::Object, public System::Collections::IEnumerator
{
public:
    TableLoadTask() {}
    // rowClass: the table's record type (the element class of an empty row array).
    TableLoadTask(DataMgr* owner, Runtime::Class* rowClass, System::String* assetName, bool compressed,
                  TableBytesParser* parse, System::ArrayOf<TableLoadedHandler*>* onLoaded)
        : name(assetName), isCompressed(compressed), parser(parse), handlers(onLoaded), dataMgr(owner),
          recordClass(rowClass)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<TableLoadTask>& builder);

private:
    bool Finish();
    // The first handler of the array; raises for a missing or empty array or a missing handler.
    TableLoadedHandler* FirstHandler() const;

    System::String* name = nullptr;
    bool isCompressed = false;
    TableBytesParser* parser = nullptr;
    System::ArrayOf<TableLoadedHandler*>* handlers = nullptr;
    DataMgr* dataMgr = nullptr;
    Runtime::Class* recordClass = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
    ObjectHolder* holder = nullptr;
};
