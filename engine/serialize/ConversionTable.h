// Conversions between a field's stored basic type and the type the running class requests, keyed
// by (stored type name, requested type name) compared as text ("int" and "SInt32" are different
// names). A conversion reads the stored value at the safe reader's current field with the stored
// type's width (byte-swapped when the file needs it), converts it and writes the requested type
// at the destination; it answers true when it wrote.
//
// The table is process-wide: the persistent manager fills it with the built-in conversions
// (`RegisterDefaultConversions`) when it is constructed and empties it when it is destroyed.
// Registration happens during start-up on the main thread; lookups come from any reading thread.
// Every operation takes the table's lock. The table refers to the type names it is given: pass
// texts that live for the whole run (literals).
#pragma once

class SafeReadTransfer;

using ConversionFunction = bool (*)(void* destination, SafeReadTransfer& transfer);

class ConversionTable
{
public:
    static ConversionTable& Get();

    // A later registration of the same pair replaces the earlier one.
    void Register(const char* storedType, const char* requestedType, ConversionFunction function);
    // Null when the pair has no conversion.
    ConversionFunction Find(const char* storedType, const char* requestedType) const;
    void Clear();
    int GetCount() const;

private:
    ConversionTable();
    struct Storage;
    Storage* m_Storage;
};

void RegisterConversion(const char* storedType, const char* requestedType, ConversionFunction function);
// The 75 built-in conversions: every pair among "UInt64", "int", "unsigned int", "UInt16",
// "SInt16", "UInt8", "SInt8" and "bool" stored, and those and "SInt64" requested (plain integer
// value conversions; bool is 1 for any non-zero value), plus "float" to "double", "double" to
// "float" and "int" to "float" (rounded to nearest). Registering them again changes nothing.
void RegisterDefaultConversions();
void ClearConversions();
