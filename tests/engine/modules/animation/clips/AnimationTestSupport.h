// Test environment of the animation module tests: the engine core classes with the animation
// module's, the message registry, a motion user that records the change notices it hears, clips
// made and destroyed per test, a log capture, and the stored forms of a clip in every transfer
// kind (through the runtime fixtures' stored-constant helpers).
#pragma once

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/RuntimeAnimatorController.h"
#include "engine/modules/animation/director/DirectorPlayer.h"
#include "engine/modules/animation/runtime/MuscleClip.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/animation/StoredConstant.h"

#include <cstring>
#include <algorithm>
#include <string>
#include <functional>
#include <vector>

// A named object that depends on motions and records "Modify" and "Delete" notices (class 297).
class MotionUser : public Nuvra::NamedObject
{
public:
    // Make passes T::kClassID to Produce and casts the result to T, so a class made that way needs
    // an ID of its own. With an inherited ID it would get an object of the base class behind a
    // pointer of the wrong type.
    static constexpr int32_t kClassID = 297;
    MotionUser(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode), users(this) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::NamedObject::kClassID, "MotionUser", sizeof(MotionUser),
                      &ProduceObjectOfClass<MotionUser>, false);
    }
    static void RegisterMessages()
    {
        // The four handlers each append a different word, "Controller" and "Avatar" included, so a
        // test can check both the kind and the order of the notices. The cast relies on the
        // handler being registered under this class's own ID.
        RegisterMessage(kClassID, kOnDidModifyMotion, [](Nuvra::Object* o, int32_t, MessageData&)
                        { static_cast<MotionUser*>(o)->heard.push_back("Modify"); }, kMessageArgumentNone);
        RegisterMessage(kClassID, kOnDidDeleteMotion, [](Nuvra::Object* o, int32_t, MessageData&)
                        { static_cast<MotionUser*>(o)->heard.push_back("Delete"); }, kMessageArgumentNone);
        RegisterMessage(kClassID, kOnDidModifyAnimatorController, [](Nuvra::Object* o, int32_t, MessageData&)
                        { static_cast<MotionUser*>(o)->heard.push_back("Controller"); }, kMessageArgumentNone);
        RegisterMessage(kClassID, kOnDidModifyAvatar, [](Nuvra::Object* o, int32_t, MessageData&)
                        { static_cast<MotionUser*>(o)->heard.push_back("Avatar"); }, kMessageArgumentNone);
    }
    void CleanupBeforeDestroy() override
    {
        // The user links go first, while the object is still whole, and the base class cleans up
        // afterwards.
        users.Clear();
        NamedObject::CleanupBeforeDestroy();
    }

    UserList users;
    // Grows with each notice and is not cleared here; a test that wants the notices of one step
    // clears it before that step.
    std::vector<std::string> heard;
};

// A plain controller playing a fixed clip list, with an optional constant (class 296).
class TestController : public RuntimeAnimatorController
{
public:
    static constexpr int32_t kClassID = 296;
    TestController(MemLabel label, ObjectCreationMode mode) : RuntimeAnimatorController(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, RuntimeAnimatorController::kClassID, "TestController", sizeof(TestController),
                      &ProduceObjectOfClass<TestController>, false);
    }
    // Null until a test sets `constant`. The controller does not free it, so whoever built the
    // constant keeps it alive while the controller can still be asked for it.
    const quorvin::ControllerConstant* GetControllerConstant() override { return constant; }
    AnimationSetBindings* GetAnimationSetBindings() override { return nullptr; }
    std::vector<int32_t> GetAnimationClips() override { return clips; }
    // Makes a readable name from the decimal value of the hash, with no lookup: 7 gives "id7".
    std::string StringFromID(uint32_t hash) override { return "id" + std::to_string(hash); }

    std::vector<int32_t> clips;
    const quorvin::ControllerConstant* constant = nullptr;
};

// A director player with a chosen time update mode and stage that records topology changes and
// the entries its stage callback receives (class 295).
class TestDirectorPlayer : public DirectorPlayer
{
public:
    static constexpr int32_t kClassID = 295;
    TestDirectorPlayer(MemLabel label, ObjectCreationMode mode) : DirectorPlayer(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        // Registered before its base in ID order: the base first.
        RegisterClassWithBase(kClassID, DirectorPlayer::kClassID, &DirectorPlayer::RegisterClassRecord,
                              "TestDirectorPlayer", sizeof(TestDirectorPlayer),
                              &ProduceObjectOfClass<TestDirectorPlayer>, false);
    }
    int32_t GetTimeUpdateMode() const override { return timeUpdateMode; }
    void UpdateStage() override
    {
        // Without a graph there is nothing to move to the chosen stage, so the update does
        // nothing.
        if (GetGraph() != nullptr)
            GetGraph()->SetStage(stage);
    }
    void GetStageCallbacks(std::vector<DirectorStageCallbackRequest>& out) override
    {
        // Asks for one callback, at the player's current `stage`. Record is static and receives
        // just the entries, so it cannot tell which player asked for it.
        out.push_back({&Record, stage});
    }
    void OnGraphTopologyChanged(FrameData&, Playable*, int32_t) override { ++topologyChanges; }
    static void Record(std::vector<DirectorJobEntry>& entries)
    {
        // The count runs on across players and tests in the same process. Compare it with a value
        // taken beforehand, or set it to zero through the returned reference.
        ++Calls();
        // Overwritten by each call, so it tells the size of the latest batch and not a sum.
        LastEntries() = entries.size();
    }
    static int& Calls()
    {
        // The local static is shared by all test sources that include this header, and returning a
        // reference lets a test reset it.
        static int calls = 0;
        return calls;
    }
    static size_t& LastEntries()
    {
        static size_t count = 0;
        return count;
    }

    // This mode and the stage below are read afresh each time the player is asked, so a test may
    // change them after the player is made.
    int32_t timeUpdateMode = kTimeUpdateScaled;
    int32_t stage = kDirectorStageUpdate;
    int topologyChanges = 0;
};

// Components on an animated object: `MoveScript` (class 294) counts "OnAnimatorMove" as a script
// implementing it would; `MoveBody` (class 293) counts "OnAnimatorMoveBuiltin" and, when
// `takesMove`, moves itself (marks the move handled) as a rigid body would.
class MoveScript : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 294;
    MoveScript(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::Component::kClassID, "MoveScript", sizeof(MoveScript),
                      &ProduceObjectOfClass<MoveScript>, false);
    }
    static void RegisterMessages()
    {
        RegisterMessage(kClassID, kOnAnimatorMove, [](Nuvra::Object* o, int32_t, MessageData&)
                        { ++static_cast<MoveScript*>(o)->moves; }, kMessageArgumentNone);
    }
    int moves = 0;
};

// `IKScript` (class 292) records the layers "OnAnimatorIK" names, and what `probe` answers then.
class IKScript : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 292;
    IKScript(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::Component::kClassID, "IKScript", sizeof(IKScript),
                      &ProduceObjectOfClass<IKScript>, false);
    }
    static void RegisterMessages()
    {
        // Registered with the message's own parameter type, because the handler reads the integer
        // argument. MoveScript's message carries none and is registered with kMessageArgumentNone.
        RegisterMessage(
            kClassID, kOnAnimatorIK,
            [](Nuvra::Object* o, int32_t, MessageData& data)
            {
                auto* self = static_cast<IKScript*>(o);
                // The layer is noted before the probe runs, so a probe that looks at `layers`
                // already finds the current one last.
                self->layers.push_back(data.intValue);
                // An empty std::function throws when called, hence the test. Messages that arrive
                // while no probe is set add a layer but no answer, so `layers` and `probes` line
                // up by index only if the probe was set from the start.
                if (self->probe)
                    self->probes.push_back(self->probe());
            },
            kOnAnimatorIK.parameterType);
    }
    std::vector<int32_t> layers;
    std::function<int32_t()> probe;
    std::vector<int32_t> probes;
};

// Unlike MoveScript, its handler can answer the sender by writing into the structure that the
// message points to.
class MoveBody : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 293;
    MoveBody(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::Component::kClassID, "MoveBody", sizeof(MoveBody), &ProduceObjectOfClass<MoveBody>,
                      false);
    }
    static void RegisterMessages()
    {
        RegisterMessage(
            kClassID, kOnAnimatorMoveBuiltin,
            [](Nuvra::Object* o, int32_t, MessageData& data)
            {
                auto* self = static_cast<MoveBody*>(o);
                ++self->moves;
                // The sender must pass an AnimatorMoveData here. The flag is set to true and never
                // cleared, so a body with `takesMove` off leaves the mark of an earlier receiver
                // as it was.
                if (self->takesMove)
                    static_cast<AnimatorMoveData*>(data.pointerValue)->handled = true;
            },
            kOnAnimatorMoveBuiltin.parameterType);
    }
    int moves = 0;
    bool takesMove = false;
};

// The CRC of a binding path or attribute name, as the bindings hash them.
inline uint32_t Crc(const char* text)
{
    // The terminating zero is not hashed: Crc("Speed") covers 5 bytes and equals
    // ComputeCRC32("Speed", 5).
    return ComputeCRC32(text, std::strlen(text));
}

// Sets up the process-wide registries once; later calls return at once. The order matters: class
// callbacks first, then the class registry, the managers, the message registry, the classes'
// handlers and finally the masks.
inline void EnsureAnimationTestEnvironment()
{
    static bool ready = false;
    if (ready)
        return;
    // Set before the work starts, so a nested call from one of the steps below returns instead of
    // registering everything twice.
    ready = true;
    // Another fixture in the same program may have registered the core classes already. One known
    // class stands for the whole group, here and for the graphics classes below.
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    if (FindClassByID(Renderer::kClassID) == nullptr)
        RegisterGfxClassCallbacks();
    RegisterAnimationModuleClasses();
    RegisterClassCallback(MotionUser::kClassID, &MotionUser::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(TestDirectorPlayer::kClassID, &TestDirectorPlayer::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(TestController::kClassID, &TestController::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(MoveScript::kClassID, &MoveScript::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(MoveBody::kClassID, &MoveBody::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(IKScript::kClassID, &IKScript::RegisterClassRecord, nullptr, nullptr, nullptr);
    // Comes after all the class callbacks above, so that the test classes are part of the registry
    // it sets up.
    InitializeClassRegistry();
    InitializeManagerContext();
    // A negative ID is taken to mean that the message identifiers have not been set up yet;
    // otherwise the existing registry is kept.
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    CallClassInitializationHooks();
    // The handlers are registered under message identifiers, so the message registry has to exist
    // by now. The masks are built last, when all four classes have their handlers in place.
    MotionUser::RegisterMessages();
    MoveScript::RegisterMessages();
    MoveBody::RegisterMessages();
    IKScript::RegisterMessages();
    BuildMessageMasks();
}

// Objects made by a test, destroyed (newest first) at its end.
class AnimationObjects
{
public:
    ~AnimationObjects()
    {
        // Looks each object up by ID instead of keeping pointers, so one that a test has already
        // destroyed is simply skipped. Going backwards destroys a user made after the object it
        // uses before that object.
        for (auto it = m_IDs.rbegin(); it != m_IDs.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroySingleObject(object);
    }
    template <class T>
    T& Make(const char* name = "")
    {
        // T must be a registered class that can be produced, as the result is used straight away.
        // For an ID that may yield nothing, use MakeOfClass.
        auto* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        m_IDs.push_back(object->GetInstanceID());
        object->SetName(name);
        return *object;
    }

    Nuvra::Object* MakeOfClass(int32_t classID)
    {
        // Null is passed on to the caller and no ID is recorded for it. Unlike Make, this sets no
        // name.
        Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemAnimation, kCreateObjectDefault);
        if (object != nullptr)
            m_IDs.push_back(object->GetInstanceID());
        return object;
    }

private:
    std::vector<int32_t> m_IDs;
};

// A clip whose first `sampled` curve components are sampled and whose following ones are the
// constants given; its bindings cover them in order.
inline AnimationClip& MakeMuscleClip(AnimationObjects& objects, std::vector<GenericBinding> bindings, uint32_t sampled,
                                     std::vector<float> constants)
{
    AnimationClip& clip = objects.Make<AnimationClip>();
    // The constant, its clip data and the values all come from the allocator of the clip that
    // receives them.
    quorvin::memory::Allocator& allocator = clip.GetMuscleClipAllocator();
    auto* constant = quorvin::memory::New<quorvin::ClipMuscleConstant>(allocator);
    auto* data = quorvin::memory::New<quorvin::Clip>(allocator);
    // Sets just the number of sampled components and writes no samples. That is enough for working
    // out binding layouts, but the clip has no curve data to evaluate.
    data->m_DenseClip.m_CurveCount = sampled;
    float* values = quorvin::memory::NewArray<float>(allocator, constants.size());
    // With no constants the copy writes nothing and the count below is 0, as for a clip that is
    // sampled throughout.
    std::copy(constants.begin(), constants.end(), values);
    data->m_ConstantClip.data.m_Count = uint32_t(constants.size());
    data->m_ConstantClip.data.m_Data.Set(values);
    constant->m_Clip.Set(data);
    clip.SetMuscleClip(constant, 64);
    // Nothing here checks the widths: a position takes 3 components, a rotation 4 and a float 1,
    // and their sum should be `sampled` plus the number of constants. For example, a float, a
    // rotation and a position with 1 sampled component need 7 constants; the rotation then starts
    // at component 1 and the position at 5.
    clip.m_GenericBindings = std::move(bindings);
    return clip;
}

// How many captured messages contain `part`.
inline size_t CountMessages(const LogCapture& log, const std::string& part)
{
    size_t n = 0;
    // Counts messages, not occurrences: one that contains `part` twice adds 1. An empty `part`
    // matches every message.
    for (const CapturedMessage& m : log.Messages())
        n += m.text.find(part) != std::string::npos;
    return n;
}

// A clip stored in every kind: bytes, swapped bytes and type tree of its fields.
inline animationfixtures::StoredConstant StoreClip(AnimationClip& clip, uint32_t flags = 0)
{
    animationfixtures::StoredConstant stored;
    {
        // The tree is built first because the byte swap at the end needs it to find the fields.
        // Both passes use the same flags and root names, so that the tree describes the bytes
        // written.
        TypeTreeBuildTransfer builder(stored.tree, flags);
        builder.BeginField("Base", "AnimationClip", 0);
        clip.TransferFields(builder);
        builder.EndField();
    }
    {
        MemoryCacheWriter sink(stored.bytes);
        StreamWriteTransfer writer(flags);
        writer.GetCursor().Begin(sink);
        writer.BeginField("Base", "AnimationClip", 0);
        clip.TransferFields(writer);
        writer.EndField();
        // Finishes the writing before the bytes are copied below; the writer and its sink also go
        // out of scope before that copy.
        writer.GetCursor().CompleteWriting();
    }
    // The swap works in place, so it is given a copy and `bytes` stays in native order.
    stored.swapped = stored.bytes;
    animationfixtures::SwapStoredBytes(stored.tree, stored.swapped);
    return stored;
}

inline bool ReadClip(const animationfixtures::StoredConstant& stored, animationfixtures::ReadKind kind,
                     AnimationClip& into)
{
    using animationfixtures::ReadKind;
    // Only the two swapped kinds take the swapped bytes. The same tree serves both, since swapping
    // changes the order of bytes within the values and not the layout.
    const DynamicArray<uint8_t>& bytes =
        kind == ReadKind::kSwapped || kind == ReadKind::kSafeReadSwapped ? stored.swapped : stored.bytes;
    return animationfixtures::ReadFields(stored.tree, bytes.data(), bytes.size(), kind, "AnimationClip",
                                         [&](Transfer& transfer)
                                         {
                                             into.TransferFields(transfer);
                                             // The callback reports no failure of its own, so the
                                             // result is decided by ReadFields.
                                             return true;
                                         });
}
