// Writes the seed corpus of fuzz_animation_constants into the folder given as the only argument:
// the constant writer's chain skeleton, humanoid avatar, controller and streamed clip, each
// behind the byte that picks it and its reading kind, in all four kinds (the byte-swapped kinds
// get the other byte order of the same data).
#include "fuzz/AnimationConstantsFuzzSetup.h"
#include "fuzz/FuzzEngineSetup.h"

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
    const char* kindNames[] = {"streamed", "swapped", "safe", "safe_swapped"};
    for (uint8_t constant = 0; constant < kFuzzConstantCount; ++constant)
    {
        quorvin::memory::ChainedAllocator allocator(4096);
        animationfixtures::StoredConstant stored;
        StoreAnimationFuzzFixture(constant, allocator, stored);
        for (uint8_t kind = 0; kind < 4; ++kind)
        {
            const DynamicArray<uint8_t>& bytes = kind % 2 == 1 ? stored.swapped : stored.bytes;
            const std::string path = std::string(argv[1]) + "/" + AnimationFuzzField(constant) + "_" + kindNames[kind];
            FILE* file = fopen(path.c_str(), "wb");
            if (file == nullptr)
                return 1;
            const uint8_t selector = uint8_t(constant + kFuzzConstantCount * kind);
            fwrite(&selector, 1, 1, file);
            fwrite(bytes.data(), 1, bytes.size(), file);
            fclose(file);
        }
    }
    return 0;
}
