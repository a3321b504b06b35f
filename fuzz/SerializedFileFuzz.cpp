// Opens arbitrary bytes as a serialized file held in memory and, when it opens, reads every
// object whose class is registered (every concrete class of the engine core) through whichever
// transfer the file calls for (streamed, byte-swapped or safe). Any crash, sanitizer report or
// leak is a finding; failures to open are the expected outcome for most inputs.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeFuzzEngine();
    (void)initialized;

    SerializedFile* file = new SerializedFile();
    const int result =
        file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            const ClassRecord* record = FindClassByID(entry.classID);
            if (record == nullptr || record->isAbstract)
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemBaseObject, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            object->Reset();
            file->ReadObject(pathID, 1, false, *object);
            DestroySingleObject(object);
        }
    }
    file->Release();
    return 0;
}
