/*
 * Flattens a record value into a list of named, printable fields by reading its class metadata.
 * Walk enters WalkFields, which hands each instance field to WalkValue; that function goes back to
 * WalkFields for a nested value and calls itself for array elements, while Number reads the
 * scalars. All of them append to one vector, so the list is depth first in field order.
 * FieldValues then reduces such a list to the values a table file would hold.
 */
#include "tools/tables/TableRecordFields.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/String.h"

#include <cstdio>

namespace
{
// Declared ahead because WalkFields and WalkValue call each other.
void WalkValue(const std::string& name, const void* address, const Runtime::Type* type,
               std::vector<TableRecordField>& out);

void WalkFields(const std::string& prefix, const void* value, const Runtime::Class* klass,
                std::vector<TableRecordField>& out)
{
    for (int32_t i = 0; i < klass->GetFieldCount(); ++i)
    {
        const Runtime::Field* field = klass->GetField(i);
        // A static field has no storage inside the value, so its offset must not be applied to
        // this address.
        if (field->IsStatic())
            continue;
        // Field offsets count from the start of a boxed object, header included, but value points
        // at the bare data. A field at offset kObjectHeaderSize + 4 therefore lies at value + 4.
        const void* address = static_cast<const char*>(value) + field->GetOffset() - Runtime::kObjectHeaderSize;
        WalkValue(prefix + field->GetName(), address, field->GetType(), out);
    }
}

// Only the four integer kinds a table file stores set isFieldValue; the other kinds get a text
// alone, and an unlisted kind keeps an empty text.
TableRecordField Number(const std::string& name, const void* address, Runtime::TypeKind kind)
{
    TableRecordField field{name, "", false, {TableFieldKind::UInt8, 0, {}}};
    char text[64] = "";
    switch (kind)
    {
    case Runtime::TypeKind::UInt8:
        field.value = {TableFieldKind::UInt8, *static_cast<const uint8_t*>(address), {}};
        field.isFieldValue = true;
        break;
    case Runtime::TypeKind::UInt16:
        field.value = {TableFieldKind::UInt16, *static_cast<const uint16_t*>(address), {}};
        field.isFieldValue = true;
        break;
    case Runtime::TypeKind::UInt32:
        field.value = {TableFieldKind::UInt32, *static_cast<const uint32_t*>(address), {}};
        field.isFieldValue = true;
        break;
    case Runtime::TypeKind::Int32:
        // Keeps the 32 bits but prints the signed number: -1 is stored as 4294967295 with the text
        // "-1". It returns early because the shared line at the end would print the unsigned form.
        field.value = {TableFieldKind::Int32, static_cast<uint32_t>(*static_cast<const int32_t*>(address)), {}};
        field.isFieldValue = true;
        field.text = std::to_string(*static_cast<const int32_t*>(address));
        return field;
    case Runtime::TypeKind::Boolean: field.text = *static_cast<const bool*>(address) ? "True" : "False"; return field;
    case Runtime::TypeKind::Char: field.text = std::to_string(*static_cast<const char16_t*>(address)); return field;
    case Runtime::TypeKind::Int8: field.text = std::to_string(*static_cast<const int8_t*>(address)); return field;
    case Runtime::TypeKind::Int16: field.text = std::to_string(*static_cast<const int16_t*>(address)); return field;
    case Runtime::TypeKind::Int64: field.text = std::to_string(*static_cast<const int64_t*>(address)); return field;
    case Runtime::TypeKind::UInt64: field.text = std::to_string(*static_cast<const uint64_t*>(address)); return field;
    case Runtime::TypeKind::Single:
        // Nine significant digits are enough to read the same float back, and 17 do so for the
        // double below: 0.1f prints as 0.100000001.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*static_cast<const float*>(address)));
        field.text = text;
        return field;
    case Runtime::TypeKind::Double:
        std::snprintf(text, sizeof text, "%.17g", *static_cast<const double*>(address));
        field.text = text;
        return field;
    default: return field;
    }
    field.text = std::to_string(field.value.number);
    return field;
}

void WalkValue(const std::string& name, const void* address, const Runtime::Type* type,
               std::vector<TableRecordField>& out)
{
    const Runtime::TypeKind kind = type->GetKind();
    const Runtime::Class* klass = type->GetClass();
    if (kind == Runtime::TypeKind::String)
    {
        // The field holds a reference, so address is read once to reach the string. A null string
        // prints null and is no field value, while an empty one prints as two quotes and is.
        const System::String* text = *static_cast<System::String* const*>(address);
        TableRecordField field{name, "null", false, {TableFieldKind::Text, 0, {}}};
        if (text != nullptr)
        {
            field.value.text.assign(text->GetChars(), static_cast<size_t>(text->GetLength()));
            field.text = TableRecordFields::Quoted(field.value.text);
            field.isFieldValue = true;
        }
        out.push_back(std::move(field));
        return;
    }
    // Must come before the general value type branch, since an enum has the same kind and would be
    // walked as a nested record there.
    if (kind == Runtime::TypeKind::ValueType && klass != nullptr && klass->IsEnum())
    {
        out.push_back(Number(name, address, klass->GetEnumUnderlyingType()->GetKind()));
        // Number sets this flag for an enum based on a stored integer kind; clearing it makes
        // FieldValues stop at an enum.
        out.back().isFieldValue = false;
        return;
    }
    if (kind == Runtime::TypeKind::ValueType && klass != nullptr)
    {
        WalkFields(name + ".", address, klass, out);
        return;
    }
    if (kind == Runtime::TypeKind::SZArray)
    {
        auto* array = *static_cast<System::Array* const*>(address);
        if (array == nullptr)
        {
            out.push_back({name, "null", false, {}});
            return;
        }
        // Elements are walked by the array's own element class. An empty array adds no field at
        // all, unlike a null one, which adds a single "null".
        const Runtime::Class* element = array->GetElementClass();
        const int32_t size = array->GetElementSize();
        for (int32_t i = 0; i < array->GetLength(); ++i)
            WalkValue(name + "[" + std::to_string(i) + "]", array->GetElementAddress(i, size), element->GetType(), out);
        return;
    }
    if (type->IsReference())
    {
        const void* object = *static_cast<const void* const*>(address);
        out.push_back({name, object == nullptr ? "null" : "<object>", false, {}});
        return;
    }
    out.push_back(Number(name, address, kind));
}
} // namespace

std::vector<TableRecordField> TableRecordFields::Walk(const void* address, const Runtime::Class* klass,
                                                      const std::string& prefix)
{
    std::vector<TableRecordField> fields;
    WalkFields(prefix, address, klass, fields);
    return fields;
}

// Appends to values without clearing it, and stops at the first field that does not qualify: a
// uint16, a float and a uint32 give one value and false.
bool TableRecordFields::FieldValues(const std::vector<TableRecordField>& fields, std::vector<TableFieldValue>& values)
{
    for (const TableRecordField& field : fields)
    {
        if (!field.isFieldValue)
            return false;
        values.push_back(field.value);
    }
    return true;
}

std::string TableRecordFields::Quoted(const std::u16string& text)
{
    std::string out = "\"";
    // UTF-16 to UTF-8, unpaired surrogates as their own three bytes.
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint32_t unit = text[i];
        // Joins a surrogate pair and steps over its second unit: D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = 0x1F600. The length test keeps a high surrogate at the end from reading past
        // the text.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00);
        // Adds only the backslash; the character itself follows from the one-byte branch below.
        if (unit == '"' || unit == '\\')
            out += '\\';
        // A raw newline would split a dump's line, and a raw zero would end it early where callers
        // print through %s.
        if (unit == '\n')
            out += "\\n";
        else if (unit == 0)
            out += "\\0";
        else if (unit < 0x80)
            out += static_cast<char>(unit);
        else if (unit < 0x800)
        {
            out += static_cast<char>(0xC0 | (unit >> 6));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
        else if (unit < 0x10000)
        {
            out += static_cast<char>(0xE0 | (unit >> 12));
            out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
        else
        {
            // Four bytes for code points from 0x10000 up: 0x1F600 becomes F0 9F 98 80.
            out += static_cast<char>(0xF0 | (unit >> 18));
            out += static_cast<char>(0x80 | ((unit >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return out + "\"";
}
