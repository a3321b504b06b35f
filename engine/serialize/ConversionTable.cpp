/*
 * Builds and serves the lookup that turns a basic type as stored in a file into the type the
 * running class asks for. The conversions are template instances with one common signature, so a
 * single function pointer per name pair is enough. Such a function pulls the stored value out of
 * the safe reader, converts it in a local variable and copies the bytes to the destination.
 * Registration and lookup meet in one map inside a lazily built singleton, under its lock.
 */
#include "engine/serialize/ConversionTable.h"

#include "engine/core/Strings/EngineString.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/serialize/SafeReadTransfer.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <type_traits>
#include <utility>

namespace
{
using ConversionKey = std::pair<const char*, const char*>;

// Orders keys by the characters of the names, stored name first. The map's default ordering would
// compare pointer addresses, and the same name in two source files may have two addresses, so
// lookups could miss.
struct ConversionKeyLess
{
    bool operator()(const ConversionKey& a, const ConversionKey& b) const
    {
        const int byStored = strcmp(a.first, b.first);
        if (byStored != 0)
            return byStored < 0;
        return strcmp(a.second, b.second) < 0;
    }
};

using ConversionMap =
    std::map<ConversionKey, ConversionFunction, ConversionKeyLess,
             EngineStlAllocator<std::pair<const ConversionKey, ConversionFunction>, kMemSerialization>>;

// Stored bool is normalised to 0 or 1 before it is converted, so a damaged byte never produces
// an out-of-range bool.
template <class T>
T LoadStored(SafeReadTransfer& transfer)
{
    T value{};
    transfer.ReadStoredValue(&value, sizeof(T));
    return value;
}

// The byte is read as an integer because a bool object holding a bit pattern other than 0 or 1 is
// undefined behaviour. A stored 2 therefore loads as true.
template <>
bool LoadStored<bool>(SafeReadTransfer& transfer)
{
    uint8_t byte = 0;
    transfer.ReadStoredValue(&byte, 1);
    return byte != 0;
}

// Narrowing between integers keeps the low bits: 300 requested as "UInt8" becomes 44, and -1
// requested as "UInt16" becomes 65535. A bool request tests the whole value, so 256 gives true
// although its low byte is 0.
template <class Requested, class Stored>
Requested ConvertValue(Stored value)
{
    if constexpr (std::is_same_v<Requested, bool>)
        return value != 0;
    else
        return static_cast<Requested>(value);
}

template <class Stored, class Requested>
bool ConvertStored(void* destination, SafeReadTransfer& transfer)
{
    const Requested value = ConvertValue<Requested>(LoadStored<Stored>(transfer));
    // Copying bytes lets the untyped destination have any alignment; it must have room for the
    // requested type, not the stored one.
    memcpy(destination, &value, sizeof(Requested));
    return true;
}

bool ConvertDoubleToFloat(void* destination, SafeReadTransfer& transfer)
{
    const double stored = LoadStored<double>(transfer);
    // Values beyond the float range become infinities, as the hardware conversion gives.
    float value;
    // The cast is undefined in C++ for a finite value outside the float range, so that case is
    // settled first. NaN and stored infinities fail the isfinite test and go through the plain
    // cast.
    if (std::isfinite(stored) && std::fabs(stored) > double(FLT_MAX))
        value = stored > 0 ? HUGE_VALF : -HUGE_VALF;
    else
        value = static_cast<float>(stored);
    memcpy(destination, &value, sizeof(value));
    return true;
}


template <class Stored>
void RegisterIntegerRow(const char* storedName)
{
    RegisterConversion(storedName, "UInt64", &ConvertStored<Stored, uint64_t>);
    RegisterConversion(storedName, "SInt64", &ConvertStored<Stored, int64_t>);
    RegisterConversion(storedName, "int", &ConvertStored<Stored, int32_t>);
    RegisterConversion(storedName, "unsigned int", &ConvertStored<Stored, uint32_t>);
    RegisterConversion(storedName, "UInt16", &ConvertStored<Stored, uint16_t>);
    RegisterConversion(storedName, "SInt16", &ConvertStored<Stored, int16_t>);
    RegisterConversion(storedName, "UInt8", &ConvertStored<Stored, uint8_t>);
    RegisterConversion(storedName, "SInt8", &ConvertStored<Stored, int8_t>);
    RegisterConversion(storedName, "bool", &ConvertStored<Stored, bool>);
}
} // namespace

struct ConversionTable::Storage
{
    // Mutable so that the const lookups can take it too.
    mutable Mutex lock;
    ConversionMap conversions;
};

ConversionTable& ConversionTable::Get()
{
    // Built on first use and never destroyed: readers may run until the process ends.
    alignas(ConversionTable) static unsigned char storage[sizeof(ConversionTable)];
    // Initialisation of a function-local static is thread-safe, so threads racing on the first
    // call get the same table.
    static ConversionTable* table = new (storage) ConversionTable();
    return *table;
}

ConversionTable::ConversionTable()
{
    alignas(Storage) static unsigned char storage[sizeof(Storage)];
    m_Storage = new (storage) Storage();
}

void ConversionTable::Register(const char* storedType, const char* requestedType, ConversionFunction function)
{
    if (storedType == nullptr || requestedType == nullptr || function == nullptr)
        return;
    Mutex::AutoLock guard(m_Storage->lock);
    // Replacing an entry changes only the function: the map keeps the key pointers of the first
    // registration, so those texts must stay alive.
    m_Storage->conversions[ConversionKey(storedType, requestedType)] = function;
}

ConversionFunction ConversionTable::Find(const char* storedType, const char* requestedType) const
{
    if (storedType == nullptr || requestedType == nullptr)
        return nullptr;
    Mutex::AutoLock guard(m_Storage->lock);
    ConversionMap::const_iterator found = m_Storage->conversions.find(ConversionKey(storedType, requestedType));
    // The pointer is copied out under the lock, and the conversion itself runs later without it.
    return found != m_Storage->conversions.end() ? found->second : nullptr;
}

void ConversionTable::Clear()
{
    Mutex::AutoLock guard(m_Storage->lock);
    m_Storage->conversions.clear();
}

int ConversionTable::GetCount() const
{
    Mutex::AutoLock guard(m_Storage->lock);
    return int(m_Storage->conversions.size());
}

void RegisterConversion(const char* storedType, const char* requestedType, ConversionFunction function)
{
    ConversionTable::Get().Register(storedType, requestedType, function);
}

void RegisterDefaultConversions()
{
    // Eight rows of nine requested types give 72 entries; the three floating-point pairs below
    // make 75.
    RegisterIntegerRow<uint64_t>("UInt64");
    RegisterIntegerRow<int32_t>("int");
    RegisterIntegerRow<uint32_t>("unsigned int");
    RegisterIntegerRow<uint16_t>("UInt16");
    RegisterIntegerRow<int16_t>("SInt16");
    RegisterIntegerRow<uint8_t>("UInt8");
    RegisterIntegerRow<int8_t>("SInt8");
    RegisterIntegerRow<bool>("bool");
    RegisterConversion("float", "double", &ConvertStored<float, double>);
    RegisterConversion("double", "float", &ConvertDoubleToFloat);
    // A float has 24 significant bits, so large integers lose precision: 16777217 arrives as
    // 16777216.
    RegisterConversion("int", "float", &ConvertStored<int32_t, float>);
}

void ClearConversions()
{
    ConversionTable::Get().Clear();
}
