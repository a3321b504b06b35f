// TableLoadRoutine: what the three table load routines share (TableLoader<T>, JsonTableLoad<T>,
// JsonTableDownload<T>): an enumerator the routine manager steps, of one table by its asset name,
// for the DataMgr whose counters it raises. Its state is 0 before the first step, 1 while it
// waits for its data, -1 once finished; every step first sets -1, so a step that raises leaves
// it finished, and a state other than 0 or 1 ends the routine at once. Dispose finishes it
// (nothing is stored after that); Reset is refused with NotSupportedException.
//
// A routine serves one load. IsCounted tells whether its table was counted (the start-up routine
// names the loads that were not). Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class DataMgr;
class ObjectHolder;
namespace Runtime
{
class Class;
class Image;
template <class T>
class ClassBuilder;
} // namespace Runtime
namespace System
{
class Exception;
class String;
} // namespace System

class TableLoadRoutine : public System::Object, public System::Collections::IEnumerator
{
public:
    // A load routine's own steps; the base has none.
    bool MoveNext() override { return false; }
    System::Object* get_Current() override { return current; }
    virtual void Dispose() { state = -1; }
    // The kind's work on the bytes its data arrived as (the table file, the compressed JSON
    // asset, the downloaded text), as its step after the data arrived does it: true when the table
    // was counted. The base kind reads nothing.
    virtual bool Load(System::ArrayOf<uint8_t>* assetBytes) { return false; }
    int32_t GetState() const { return state; }
    bool IsCounted() const { return counted; }
    System::String* GetAssetName() const { return name; }

    // The log of a failed table: an error naming the asset, then the exception.
    static void LogTableFailure(System::String* assetName, System::Exception* error);
    // A table fetched from a file of the application (a "file://" address) that does not read is
    // a failed data file of the run, named with the reason.
    static void ReportTableFileFailure(System::String* url, System::Exception* error);
    static constexpr const char* kErrorPrefix = "Failed to load the table \"";
    static constexpr const char* kErrorSuffix = "\"";

    static void RegisterClass(Runtime::ClassBuilder<TableLoadRoutine>& builder);

protected:
    TableLoadRoutine() {}
    TableLoadRoutine(DataMgr* owner, System::String* assetName) : data(owner), name(assetName) {}

    // The state the step acts on; the routine is left finished (-1) until the step yields.
    int32_t BeginStep()
    {
        const int32_t acting = state;
        state = -1;
        return acting;
    }
    bool Yield(System::Object* value, int32_t next)
    {
        current = value;
        state = next;
        return true;
    }
    // State 0 of the asset kinds: a new holder, and the resource manager's load of the text asset
    // into it yielded as a nested routine.
    bool YieldAssetLoad();
    // The held asset; null when nothing was loaded.
    System::Object* GetLoadedAsset() const;
    // The bytes of the held asset; InvalidCastException when it is no text asset.
    System::ArrayOf<uint8_t>* TakeTextBytes() const;
    // The zlib data inflated; InvalidOperationException when it does not inflate.
    static System::ArrayOf<uint8_t>* Inflate(System::ArrayOf<uint8_t>* bytes);
    // The bytes read as UTF-8 text (a leading byte-order mark dropped).
    static System::String* ReadUtf8(System::ArrayOf<uint8_t>* bytes);
    void CountTable();
    void AddParsedBytes(int32_t count);
    void SetName(System::String* assetName) { name = assetName; }

    DataMgr* data = nullptr;
    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
    bool counted = false;
};

enum class TableLoadKind
{
    Binary,
    JsonAsset,
    JsonDownload,
};
// The generic definition of a kind (null before RegisterTableLoadClasses).
Runtime::Class* GetTableLoadDefinition(TableLoadKind kind);

// Registers the routine classes of the table loading (the load routines' base, their generic
// definitions, the start-up, in-order, per-map and path-graph routines).
void RegisterTableLoadClasses(Runtime::Image* image);
