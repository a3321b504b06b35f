// TableRecordFields: the fields of a record value walked through its registered class, in
// declaration order, nested values and array elements spelled out: what a table dump prints
// and what fixtures compare with the values a file was written with. Needs the metadata of
// the record's class registered.
#pragma once

#include "tools/tables/TableLayouts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Runtime
{
class Class;
}

struct TableRecordField
{
    std::string name; // "id", "header.textA", "steps[3].firstAction"
    std::string text; // the value as printed: a number, a quoted text, "null"
    bool isFieldValue; // value holds the field as a table file holds it (a number or a text)
    TableFieldValue value;
};

namespace TableRecordFields
{
// The fields of the value at address, of the value type klass; prefix goes before each name.
std::vector<TableRecordField> Walk(const void* address, const Runtime::Class* klass, const std::string& prefix = "");
// The table field values of the walk, in order; false (and the values so far) when a field is
// of a kind no table file holds (a float, a boolean, a null array).
bool FieldValues(const std::vector<TableRecordField>& fields, std::vector<TableFieldValue>& values);
// A text quoted as the dumps print it: "…" with \" \\ \n \0 escaped.
std::string Quoted(const std::u16string& text);
} // namespace TableRecordFields
