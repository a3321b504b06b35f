// The generic table loader over arbitrary assets, through the game's own start-up list: the
// first byte picks the binary table (in list order), the second byte's low bit says whether the
// rest is handed over as it is or deflated first (so that tables stored compressed see table
// files too); the table's load runs its flag, parser and store on it. A load either stores and
// counts or logs and counts nothing; any crash, sanitizer report or escaped exception is a
// finding.
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/data/DataMgr.h"
#include "game/data/GameDataClasses.h"
#include "game/data/loading/StartupTables.h"
#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/loading/TableLoadStep.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"
#include "tools/tables/TableFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
bool InitializeTableLoadFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    // The debug log's internal calls (a failed table logs its exception through them).
    RegisterCoreInternalCalls();
    return true;
}

// The binary loads of the start-up list (the first three are the JSON kinds).
constexpr int kFirstBinary = 3;
constexpr int kStartupLoads = 77;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Ready = InitializeTableLoadFuzz();
    (void)s_Ready;
    if (size < 2)
        return 0;
    const TableLoadStep& step = StartupTables::Steps()[kFirstBinary + data[0] % (kStartupLoads - kFirstBinary)];
    std::vector<uint8_t> bytes(data + 2, data + size);
    if ((data[1] & 1) != 0)
        bytes = TableFileWriter::Compress(bytes);
    auto* asset = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(asset->Data(), bytes.data(), bytes.size());
    DataMgr* manager = Runtime::New<DataMgr>();
    TableLoadRoutine* load = step.create(manager, System::String::NewUtf8(step.assetName));
    const bool stored = load->Load(asset);
    if (stored != (manager->GetLoadedTableCount() == 1.0f))
        std::abort();
    return 0;
}
