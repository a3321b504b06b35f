// Writes one object into a serialized file made by the project's `SerializedFileBuilder` (little-
// or big-endian, with or without type trees) and reads it back into a new object of its class
// through the transfer the file calls for. The caller destroys the result.
#pragma once

#include "engine/core/Objects/Object.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <vector>

struct RecordForm
{
    bool bigEndian;
    bool typeTrees;
};
inline constexpr RecordForm kRecordForms[] = {{false, true}, {true, true}, {false, false}};

template <class T>
T* ReadBackRecord(Nuvra::Object& source, const RecordForm& form)
{
    SerializedFileBuilder builder;
    builder.SetBigEndian(form.bigEndian);
    builder.SetTypeTreesPresent(form.typeTrees);
    builder.AddObject(1, source);
    std::vector<uint8_t> bytes = builder.Build();
    SerializedFile* file = new SerializedFile();
    T* copy = nullptr;
    if (file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "record", ResourceImageGroup(), 0, 0,
                             -1) == 0)
    {
        copy = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
        file->ReadObject(1, 1, false, *copy);
    }
    file->Release();
    return copy;
}
