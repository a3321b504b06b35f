/*
 * Supplies the steps that the concrete table loaders are built from, and registers the loading
 * classes with the runtime. An asset load runs in two steps: YieldAssetLoad creates the holder and
 * waits, then the bytes are taken from it, inflated or decoded as needed, and parsed by the
 * derived kind. The helpers raise on bad data instead of returning null, so a loader reaches
 * CountTable only after its reading has succeeded if it calls it last. Counters live in the shared
 * DataMgr, while counted belongs to the single routine.
 */
#include "game/data/loading/TableLoadRoutine.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/serialize/DataFileFailures.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/MapTableRoutine.h"
#include "game/data/loading/OrderedTableRoutine.h"
#include "game/data/loading/StartupTableRoutine.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/Encoding.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace
{
// Indexed by the value of TableLoadKind. The entries stay null until RegisterTableLoadClasses
// fills them, so registration must come before the first lookup.
Runtime::Class* s_TableLoadDefinitions[3];
} // namespace

Runtime::Class* GetTableLoadDefinition(TableLoadKind kind)
{
    return s_TableLoadDefinitions[static_cast<int>(kind)];
}

void TableLoadRoutine::LogTableFailure(System::String* assetName, System::Exception* error)
{
    const std::string text = std::string(kErrorPrefix) + System::String::ToUtf8(assetName) + kErrorSuffix;
    ReportEngineMessage(text.c_str(), 0, "", 0, kLogError);
    NuvraEngine::Debug::LogException(error);
}

void TableLoadRoutine::ReportTableFileFailure(System::String* url, System::Exception* error)
{
    // An empty path means the address is not a file of the application, for example a web address,
    // and then there is no data file to report.
    const std::string path = ResPath::FilePathOfFileUrl(System::String::ToUtf8(url));
    if (path.empty())
        return;
    System::String* message = error != nullptr ? error->GetMessage() : nullptr;
    ReportDataFileFailure(path, "its table does not read (" + System::String::ToUtf8(message) + ")");
}

bool TableLoadRoutine::YieldAssetLoad()
{
    // A new holder for each load keeps an earlier result from being taken for this one. State 1
    // makes the next step read the holder.
    holder = Runtime::New<ObjectHolder>();
    return Yield(dynamic_cast<System::Object*>(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(name, holder)), 1);
}

System::Object* TableLoadRoutine::GetLoadedAsset() const
{
    return holder != nullptr ? reinterpret_cast<System::Object*>(holder->get_Value()) : nullptr;
}

System::ArrayOf<uint8_t>* TableLoadRoutine::TakeTextBytes() const
{
    // dynamic_cast turns null into null, so a missing holder, an empty one and an asset of another
    // type all end in the same InvalidCastException.
    auto* asset = dynamic_cast<NuvraEngine::TextAsset*>(holder != nullptr ? holder->get_Value() : nullptr);
    if (asset == nullptr)
        Runtime::ThrowInvalidCast();
    return asset->get_bytes();
}

System::ArrayOf<uint8_t>* TableLoadRoutine::Inflate(System::ArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Runtime::ThrowNullReference();
    System::ArrayOf<uint8_t>* inflated = PacketCodec::Decompress(bytes, 0, bytes->GetLength());
    if (inflated == nullptr)
        Runtime::ThrowInvalidOperation("the data does not inflate");
    return inflated;
}

System::String* TableLoadRoutine::ReadUtf8(System::ArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Runtime::ThrowNullReference();
    const uint8_t* start = bytes->Data();
    int32_t count = bytes->GetLength();
    // The length is tested first so that shorter data is not read past its end. Data of exactly
    // these three bytes gives a count of 0 and so an empty text.
    if (count >= 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF)
    {
        start += 3;
        count -= 3;
    }
    return System::Text::Encoding::get_UTF8()->GetString(start, count);
}

void TableLoadRoutine::CountTable()
{
    // The counter is a float, but whole numbers this small are exact in it, so adding 1 for each
    // of 77 tables gives exactly 77 and an equality test works.
    data->loadedTableCount += 1.0f;
    counted = true;
}

void TableLoadRoutine::AddParsedBytes(int32_t count)
{
    data->loadedByteCount += count;
}

void TableLoadRoutine::RegisterClass(Runtime::ClassBuilder<TableLoadRoutine>& builder)
{
    builder.Field("data", &TableLoadRoutine::data);
    builder.Field("name", &TableLoadRoutine::name);
    builder.Field("holder", &TableLoadRoutine::holder);
    builder.Field("current", &TableLoadRoutine::current);
    builder.Field("state", &TableLoadRoutine::state);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&TableLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&TableLoadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void RegisterTableLoadClasses(Runtime::Image* image)
{
    Runtime::Class* base = Runtime::RegisterClass<TableLoadRoutine, System::Object>(image, "", "TableLoadRoutine",
                                                                    Runtime::kClassPublic | Runtime::kClassAbstract);
    // The order must follow TableLoadKind (Binary 0, JsonAsset 1, JsonDownload 2), because the
    // loop index becomes the lookup index. The base is registered first since each definition
    // names it as its parent.
    const char* names[3] = {"TableLoader`1", "JsonTableLoad`1", "JsonTableDownload`1"};
    for (int i = 0; i < 3; ++i)
        s_TableLoadDefinitions[i] = Runtime::MetadataRegistry::RegisterGenericDefinition(
            image, "", names[i], 1, base, Runtime::kClassPublic | Runtime::kClassSealed);
    const uint32_t kSealed = Runtime::kClassPublic | Runtime::kClassSealed;
    Runtime::RegisterClass<StartupTableRoutine, System::Object>(image, "", "StartupTableRoutine", kSealed);
    Runtime::RegisterClass<OrderedTableRoutine, System::Object>(image, "", "OrderedTableRoutine", kSealed);
    Runtime::RegisterClass<MapTableRoutine, System::Object>(image, "", "MapTableRoutine", kSealed);
    Runtime::RegisterClass<PathGraphRoutine, System::Object>(image, "", "PathGraphRoutine", kSealed);
}
