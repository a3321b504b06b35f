/*
 * Turns a packed text asset into an array of records over two MoveNext calls, linked by holder:
 * the first yields the load that fills it, the second takes the asset out and runs inflating, text
 * decoding, JSON mapping, counting and the handler in one go. step only moves forward, so calls
 * after the second just return false. The two static helpers keep no state; they serve the text
 * decoding and the error path.
 */
#include "game/data/loading/JsonTableLoadTask.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/core/Resources.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/TableLoadedHandler.h"
#include "game/framework/GameLog.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/lib/json/JsonCodec.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/Encoding.h"
#include "platform/runtime/Throw.h"

#include <string>
#include <vector>

System::String* JsonTableLoadTask::ReadTableText(System::ArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Runtime::ThrowNullReference();
    const int32_t length = bytes->GetLength();
    const uint8_t* data = bytes->Data();
    // The length test comes first so that a shorter array is never read past its end. Example: EF
    // BB BF 5B 5D has length 5, so the 2 bytes after the mark are decoded, giving "[]".
    if (length >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
        return System::Text::Encoding::get_UTF8()->GetString(data + 3, length - 3);
    if (length >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF)))
    {
        // The first byte alone settles the order, as the test above admits only two marks. FF FE
        // 5B 00 and FE FF 00 5B both give the one unit 0x005B, "[".
        const bool little = data[0] == 0xFF;
        // An odd last byte is no whole unit and is dropped.
        std::vector<char16_t> units;
        // length is at least 2 here, so the subtraction cannot go negative before the cast. With
        // length 7, two units are reserved and the loop runs for i = 2 and 4; a mark alone gives
        // an empty string.
        units.reserve(static_cast<size_t>((length - 2) / 2));
        for (int32_t i = 2; i + 1 < length; i += 2)
            units.push_back(little ? static_cast<char16_t>(data[i] | (data[i + 1] << 8))
                                   : static_cast<char16_t>((data[i] << 8) | data[i + 1]));
        return System::String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
    }
    return System::Text::Encoding::get_UTF8()->GetString(data, length);
}

// A null name is shown as empty quotes. An error that is not a System::Exception, null included,
// goes to LogError instead of LogException.
void JsonTableLoadTask::LogTableError(const char* what, System::String* name, System::Object* error)
{
    const std::string text =
        std::string(what) + " \"" + (name != nullptr ? System::String::ToUtf8(name) : std::string()) + "\" failed to load";
    NuvraEngine::Debug::LogError(System::String::NewUtf8(text.c_str()));
    if (auto* exception = dynamic_cast<System::Exception*>(error))
        NuvraEngine::Debug::LogException(exception);
    else
        NuvraEngine::Debug::LogError(error);
}

bool JsonTableLoadTask::MoveNext()
{
    // Drops the load yielded before, so get_Current returns null once the routine has ended.
    current = nullptr;
    if (step == 0)
    {
        step = 1;
        holder = Runtime::New<ObjectHolder>();
        current = dynamic_cast<System::Object*>(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(name, holder));
        return true;
    }
    if (step != 1)
        return false;
    // Advanced before anything below can fail, so a later call stops at the test above and the
    // table cannot be counted or handed over twice.
    step = 2;
    NuvraEngine::Object* asset = holder->get_Value();
    if (!NuvraEngine::Object::op_Implicit(asset))
    {
        GameLog::Log(System::String::Concat(System::String::NewUtf8("JSON table asset missing: "), name));
        return false;
    }
    // Covers the handler call too. Errors up to the JSON mapping leave the table uncounted, while
    // an exception from the handler is logged here with the table already counted.
    try
    {
        auto* text = Runtime::As<NuvraEngine::TextAsset>(asset);
        if (text == nullptr)
            Runtime::ThrowInvalidCast("The table asset is not a text asset.");
        System::ArrayOf<uint8_t>* packed = text->get_bytes();
        if (packed == nullptr)
            Runtime::ThrowNullReference();
        System::ArrayOf<uint8_t>* bytes = PacketCodec::Decompress(packed, 0, packed->GetLength());
        // A null result stands for failed inflation and is raised as an exception, so it is
        // reported through the same catch as the other errors.
        if (bytes == nullptr)
            Runtime::ThrowInvalidOperation("The table data does not inflate.");
        // Asks for the one-dimensional array class of the record type; the static_cast to
        // System::Array below relies on that.
        System::Object* rows = Json::JsonCodec::DeserializeAs(ReadTableText(bytes), recordClass->GetArrayClass(1));
        dataMgr->CountLoadedTable();
        if (handler != nullptr && rows != nullptr)
            handler->Invoke(static_cast<System::Array*>(rows));
    }
    catch (System::Exception* error)
    {
        LogTableError("JSON table", name, error);
    }
    return false;
}

void JsonTableLoadTask::RegisterClass(Runtime::ClassBuilder<JsonTableLoadTask>& builder)
{
    builder.Field("name", &JsonTableLoadTask::name);
    builder.Field("handler", &JsonTableLoadTask::handler);
    builder.Field("dataMgr", &JsonTableLoadTask::dataMgr);
    builder.Field("current", &JsonTableLoadTask::current);
    builder.Field("holder", &JsonTableLoadTask::holder);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&JsonTableLoadTask::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&JsonTableLoadTask::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
