// Writes the seed corpus of fuzz_bundle_stream into the folder given as the only argument:
// builder-made bundle containers, compressed and stored, of stream versions 1 to 3, holding a
// serialized file of a game object and a resource file.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Object.h"
#include "tools/serialize/BundleStreamWriter.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    Nuvra::Object* gameObject =
        Nuvra::Object::Produce(Nuvra::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    gameObject->Reset();
    SerializedFileBuilder builder;
    builder.AddObject(1, *gameObject);
    const std::vector<uint8_t> serialized = builder.Build();
    DestroySingleObject(gameObject);

    for (bool compressed : {true, false})
    {
        for (uint32_t version : {1u, 2u, 3u})
        {
            BundleStreamWriter writer;
            writer.SetCompressed(compressed);
            writer.SetStreamVersion(version);
            writer.AddFile("CAB-seed", serialized);
            writer.AddFile("CAB-seed.resS", std::vector<uint8_t>(64, 0x5A));
            const std::vector<uint8_t> container = writer.Build();
            const std::string path = std::string(argv[1]) + "/" + (compressed ? "web_v" : "raw_v") +
                                     std::to_string(version);
            FILE* file = fopen(path.c_str(), "wb");
            if (file == nullptr || fwrite(container.data(), 1, container.size(), file) != container.size())
                return 1;
            fclose(file);
        }
    }
    return 0;
}
