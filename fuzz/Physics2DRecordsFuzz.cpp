// Opens arbitrary bytes as a serialized file held in memory and reads every 2D physics record
// in it (settings, material, colliders, rigid body, joints, constant force, effectors) through
// whichever transfer the file calls for. Each component goes onto a game object of its own with
// a rigid body above a ground box, wakes as a component created at run time would, then the
// world takes ten fixed steps; then the consistency checks run and the world steps ten more.
// Any crash, sanitizer report, library assertion or leak is a finding.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Interfaces/IPhysics2D.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics2d/BoxCollider2D.h"
#include "engine/modules/physics2d/Physics2DClassRegistration.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/Rigidbody2D.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// One settings object serves the whole process: setup creates it and puts it in the manager
// context, settings records are read straight into it, and each input resets it at its end so that
// its values do not carry over to the next.
Physics2DSettings* gSettings = nullptr;

// Runs once, from the static local in the entry point. The settings object comes last because it
// is produced by class ID, which needs the classes registered and the registry built.
bool InitializePhysics2DRecordsFuzz()
{
    InitializeFuzzEngine();
    RegisterPhysics2DClasses();
    InitializeClassRegistry();
    InitializeManagerContext();
    InitializeMessageRegistry();
    SetIPhysics2D(new Physics2DManager());
    CallClassInitializationHooks();
    BuildMessageMasks();
    gSettings = static_cast<Physics2DSettings*>(
        Nuvra::Object::Produce(Physics2DSettings::kClassID, 0, kMemPhysics2D, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kPhysics2DSettings, gSettings);
    return true;
}

// Filters records by class ID before anything is produced for them. The settings branch in the
// entry point is reached only for an ID accepted here.
bool IsFuzzedClass(int32_t classID)
{
    switch (classID)
    {
    case 19: case 50: case 58: case 60: case 61: case 62: case 68:
    case 231: case 232: case 233: case 234: case 235:
    case 247: case 249: case 250: case 251: case 252:
        return true;
    default:
        return false;
    }
}

// The transform is added before the position is set, since the position lives on it. The instance
// ID is kept rather than the pointer, so later loops can look the object up again and skip one
// that is gone.
Nuvra::GameObject* MakeObject(std::vector<int32_t>& made, float y)
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags("fuzz", true, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    go->GetTransform().SetPosition(Vector3f(0, y, 0));
    made.push_back(go->GetInstanceID());
    return go;
}

void Steps(int count)
{
    for (int i = 0; i < count; ++i)
        GetPhysics2DManager()->FixedUpdate();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializePhysics2DRecordsFuzz();
    (void)initialized;

    std::vector<int32_t> made;
    std::vector<int32_t> loose;
    // Made first, so the reverse teardown destroys it last. It gets a collider but no rigid body.
    Nuvra::GameObject* ground = MakeObject(made, -1);
    static_cast<BoxCollider2D*>(AddComponentWithClassID(*ground, BoxCollider2D::kClassID, nullptr, nullptr, nullptr))
        ->SetSize(Vector2f(20, 1));

    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        // Height of the next component's object: 1, then 3, then 5. Skipped records, settings and
        // non-components use up no height.
        float y = 1;
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (!IsFuzzedClass(entry.classID))
                continue;
            if (entry.classID == Physics2DSettings::kClassID)
            {
                // With several settings records the last one read wins, and each is applied before
                // the records after it are handled.
                file->ReadObject(pathID, 1, false, *gSettings);
                gSettings->OnAfterLoad(kLoadModeFromFile);
                continue;
            }
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            // An object that is not a component cannot sit on a game object, so it is checked here
            // and listed apart for its own destruction.
            if (!IsDerivedFrom(entry.classID, Nuvra::Component::kClassID))
            {
                object->CheckConsistency();
                loose.push_back(object->GetInstanceID());
                continue;
            }
            Nuvra::GameObject* go = MakeObject(made, y);
            y += 2;
            // The body goes on before the component, so a joint or collider finds it there when
            // attached. A rigid body record is itself the body and gets no second one.
            if (entry.classID != Rigidbody2D::kClassID)
                AddComponentWithClassID(*go, Rigidbody2D::kClassID, nullptr, nullptr, nullptr);
            auto* component = static_cast<Nuvra::Component*>(object);
            go->AddComponentInternal(*component);
            component->OnAfterLoad(kLoadModeCreatedAtRunTime);
        }
    }
    // Reached whether or not the file opened. The steps below use only the objects already read.
    file->Release();

    Steps(10);
    // Covers the ground and the added transforms and bodies too, not just the components read from
    // the file.
    for (int32_t id : made)
        if (auto* go = static_cast<Nuvra::GameObject*>(Nuvra::Object::IDToPointer(id)))
            for (int i = 0; i < go->GetComponentCount(); ++i)
            {
                Nuvra::Component& component = go->GetComponentAtIndex(i);
                component.CheckConsistency();
                component.OnAfterLoad(0);
            }
    gSettings->CheckConsistency();
    gSettings->OnAfterLoad(0);
    Steps(10);

    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
            DestroyObjectHighLevel(object, true);
    // Destroyed after the game objects, so nothing on those outlives a loose object it may refer
    // to.
    for (int32_t id : loose)
        DestroySingleObject(Nuvra::Object::IDToPointer(id));
    // The final step runs the world with default settings once this input's objects have been
    // destroyed.
    gSettings->Reset();
    gSettings->OnAfterLoad(0);
    Steps(1);
    return 0;
}
