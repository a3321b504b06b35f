/*
 * Stands in for the asset loading behind ResUpdateMgr, so a test decides what each named load
 * yields and after how many frames. While a FakeAssets object lives, each request goes to
 * FakeAssetSource, which logs it and returns a routine that counts down and then fills the
 * caller's holder. Source and routine both reach the assets and the log through the current
 * FakeAssets, so that object must outlive the stepping of its routines.
 */
#include "tests/game/data/loading/FakeAssets.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/TextAsset.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/core/Time.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace
{
FakeAssets* s_Current = nullptr;

// Builds a new native object on each call, so two loads of one name don't share an asset. The
// non-text kind is a real GameObject, which lets a test tell a wrong type from a missing asset.
NuvraEngine::Object* MakeAsset(const FakeAsset& fake)
{
    Nuvra::Object* native;
    if (fake.isText)
    {
        auto* text = static_cast<Nuvra::TextAsset*>(Nuvra::Object::AllocateAndAssignInstanceID(
            ProduceObjectOfClass<Nuvra::TextAsset>(kMemDefault, kCreateObjectDefault)));
        text->AssignText(EngineString(reinterpret_cast<const char*>(fake.bytes.data()), fake.bytes.size()), 0);
        native = text;
    }
    else
    {
        native = Nuvra::Object::AllocateAndAssignInstanceID(
            ProduceObjectOfClass<Nuvra::GameObject>(kMemDefault, kCreateObjectDefault));
    }
    return static_cast<NuvraEngine::Object*>(Scripting::WrapperForObject(native));
}
} // namespace

class FakeAssetRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    // The asset is looked up in the finishing step, not at the request, so one added in between is
    // still delivered. An unknown name finishes normally with a null value.
    bool MoveNext() override
    {
        FakeAssets& fakes = FakeAssets::Current();
        if (remaining > 0)
        {
            --remaining;
            return true;
        }
        auto found = fakes.assets.find(name);
        holder->set_Value(found == fakes.assets.end() ? nullptr : MakeAsset(found->second));
        fakes.log[size_t(entry)].finishFrame = NuvraEngine::Time::get_frameCount();
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<FakeAssetRoutine>& builder)
    {
        builder.Field("holder", &FakeAssetRoutine::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&FakeAssetRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&FakeAssetRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    std::string name;
    ObjectHolder* holder = nullptr;
    int remaining = 0;
    // Index into the log rather than a pointer, because later requests append to the log and may
    // move its entries.
    int entry = 0;
};

namespace
{
System::Collections::IEnumerator* FakeAssetSource(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    FakeAssets& fakes = FakeAssets::Current();
    auto* routine = Runtime::New<FakeAssetRoutine>();
    routine->name = System::String::ToUtf8(name);
    routine->holder = holder;
    // Cleared at once, so a value left from an earlier load can't pass for this one's result.
    holder->set_Value(nullptr);
    // With frames 3, remaining starts at 2 and MoveNext answers true, true, false. Frames 0 and 1
    // both finish in the first step.
    auto found = fakes.assets.find(routine->name);
    // The routine manager steps a routine once when it is yielded; the load finishes in that
    // step after `frames` further frames.
    routine->remaining = (found == fakes.assets.end() ? fakes.missingFrames : found->second.frames) - 1;
    // Taken before the push, when the size equals the index the new entry will get.
    routine->entry = static_cast<int>(fakes.log.size());
    fakes.log.push_back({routine->name, NuvraEngine::Time::get_frameCount(), -1});
    return routine;
}
} // namespace

// The store log outlives this object, so it is emptied here to keep an earlier test's records out.
FakeAssets::FakeAssets()
{
    s_Current = this;
    ResUpdateMgr::SetAssetRoutineSource(&FakeAssetSource);
    StoreLog().clear();
}

FakeAssets::~FakeAssets()
{
    ResUpdateMgr::SetAssetRoutineSource(nullptr);
    s_Current = nullptr;
}

// Has no null check: call it only while a FakeAssets object exists.
FakeAssets& FakeAssets::Current()
{
    return *s_Current;
}

void FakeAssets::Add(const std::string& name, std::vector<uint8_t> bytes, int frames)
{
    assets[name] = FakeAsset{std::move(bytes), true, frames};
}

void FakeAssets::AddNonText(const std::string& name, int frames)
{
    assets[name] = FakeAsset{{}, false, frames};
}

// Gives the earliest request when a name was loaded more than once, and null when it never was.
// The pointer leads into the log, so don't keep it across further requests.
const FakeAssetEvent* FakeAssets::Find(const std::string& name) const
{
    for (const FakeAssetEvent& event : log)
    {
        if (event.name == name)
            return &event;
    }
    return nullptr;
}

std::vector<StoreRecord>& StoreLog()
{
    static std::vector<StoreRecord> s_Log;
    return s_Log;
}

void RegisterFakeAssetClasses()
{
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("TableLoadingTests.dll");
    Runtime::RegisterClass<FakeAssetRoutine, System::Object>(image, "", "FakeAssetRoutine");
}
