// Record tables over arbitrary bytes: a load either succeeds or raises the reader's end-of-stream
// error, an I/O error (a negative text length), a format error (a text length of too many bytes)
// or the duplicate-key argument error, never anything else; nothing is sized by the record count. A table that loaded is written, loaded and written
// again, and the two writes are the same bytes. A crash, a sanitizer report, another exception
// or a broken invariant is a finding.
#include "fuzz/RecordTableFuzzRecord.h"
#include "game/lib/generic/GenericClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/IO/IOException.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
bool InitializeRecordTableFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGenericClasses();
    RegisterRecordTableFuzzTypes();
    return true;
}

std::vector<uint8_t> Bytes(System::ArrayOf<uint8_t>* array)
{
    return std::vector<uint8_t>(array->Data(), array->Data() + array->GetLength());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Ready = InitializeRecordTableFuzz();
    (void)s_Ready;
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    auto* table = Runtime::New<FuzzRecordTable>();
    try
    {
        table->Load(bytes);
    }
    catch (System::IO::EndOfStreamException*)
    {
        return 0;
    }
    catch (System::IO::IOException*)
    {
        return 0;
    }
    catch (System::FormatException*)
    {
        return 0;
    }
    catch (System::ArgumentException*)
    {
        return 0;
    }
    const std::vector<uint8_t> written = Bytes(table->ToBytes());
    auto* again = Runtime::New<FuzzRecordTable>();
    again->Load(table->ToBytes());
    if (again->GetCount() != table->GetCount() || Bytes(again->ToBytes()) != written)
        std::abort();
    return 0;
}
