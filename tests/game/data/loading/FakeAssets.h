// The fake asset provider of the table loading tests, installed behind
// ResUpdateMgr::LoadAssetRoutine: a name maps to the bytes of a text asset, or to a non-text
// asset; an unknown name is missing. Each load finishes after its chosen number of frames
// (default 1) by filling the holder. Every start and finish is logged with its frame. And stores
// that record the rows they get. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/Throw.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace NuvraEngine
{
class Object;
}

struct FakeAsset
{
    std::vector<uint8_t> bytes;
    bool isText = true;
    int frames = 1;
};

struct FakeAssetEvent
{
    std::string name;
    int startFrame;
    int finishFrame; // -1 until it finished
};

class FakeAssets
{
public:
    // Installs the provider and empties the assets and the log; the destructor uninstalls it.
    FakeAssets();
    ~FakeAssets();
    FakeAssets(const FakeAssets&) = delete;
    FakeAssets& operator=(const FakeAssets&) = delete;

    void Add(const std::string& name, std::vector<uint8_t> bytes, int frames = 1);
    void AddNonText(const std::string& name, int frames = 1);
    // Frames of a missing name's load.
    int missingFrames = 1;

    static FakeAssets& Current();
    std::map<std::string, FakeAsset> assets;
    std::vector<FakeAssetEvent> log;
    // The log entry of a name (the first), null when it was never asked for.
    const FakeAssetEvent* Find(const std::string& name) const;
};

// A store that appends (label, row count) to a log; the rows are kept by the test's own code.
struct StoreRecord
{
    std::string label;
    int32_t rows;
};
std::vector<StoreRecord>& StoreLog();
template <class T>
void RecordStore(void* label, System::ArrayOf<T>* rows)
{
    StoreLog().push_back({static_cast<const char*>(label), rows == nullptr ? -1 : rows->GetLength()});
}
// A store that raises InvalidOperationException("store failed") after recording.
template <class T>
void ThrowingStore(void* label, System::ArrayOf<T>* rows)
{
    RecordStore<T>(label, rows);
    Runtime::ThrowInvalidOperation("store failed");
}

void RegisterFakeAssetClasses();
