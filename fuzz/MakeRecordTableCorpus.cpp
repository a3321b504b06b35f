// Writes the seed corpus of the record-table harness with RecordTable::Save: an empty table, one
// record, and three records with texts of several lengths. Usage: make_record_table_corpus <folder>.
#include "fuzz/RecordTableFuzzRecord.h"
#include "game/lib/generic/GenericClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <cstdio>
#include <string>

namespace
{
FuzzTableRecord* Record(int32_t key, uint8_t kind, int16_t amount, const char* label)
{
    FuzzTableRecord* record = Runtime::New<FuzzTableRecord>();
    record->key = key;
    record->kind = kind;
    record->amount = amount;
    record->label = System::String::NewUtf8(label);
    return record;
}

void Save(FuzzRecordTable* table, const std::string& folder, const char* name)
{
    table->Save(System::String::NewUtf8((folder + "/" + name).c_str()));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_record_table_corpus <folder>\n");
        return 2;
    }
    if (!Runtime::ManagedRuntime::Initialize("Corpus Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGenericClasses();
    RegisterRecordTableFuzzTypes();
    const std::string folder = argv[1];

    Save(Runtime::New<FuzzRecordTable>(), folder, "empty");
    auto* one = Runtime::New<FuzzRecordTable>();
    one->Add(Record(7, 1, 250, "seven"));
    Save(one, folder, "one_record");
    auto* three = Runtime::New<FuzzRecordTable>();
    three->Add(Record(-1, 0, -3, ""));
    three->Add(Record(1000, 255, 32767, "a label long enough to take two length bytes, a label long enough to take two length bytes, a label long enough to take two"));
    three->Add(Record(2, 9, 0, "\xE6\x96\x87\xE5\xAD\x97"));
    Save(three, folder, "three_records");
    return 0;
}
