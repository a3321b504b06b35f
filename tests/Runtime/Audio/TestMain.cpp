// Sets the process up as the engine does on its main thread, registers the engine's and the audio
// classes and a stand-in body component of class 54 (what puts listeners and sources in the fixed
// step), then runs the tests.
#include "Runtime/Audio/AudioModule.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <gtest/gtest.h>

namespace
{
// Only its class ID matters to the audio code.
class TestBody : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 54;
    TestBody(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord, "Rigidbody",
                              int32_t(sizeof(TestBody)), &ProduceObjectOfClass<TestBody>, false);
    }
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterAudioClassCallbacks();
    RegisterClassCallback(TestBody::kClassID, &TestBody::RegisterClassRecord, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
    InitializeManagerContext();
    CreateFileSystem();
    const int result = RUN_ALL_TESTS();
    DestroyFileSystem();
    return result;
}
