/*
 * Serves assets by name to the game's asset loads and logs what the tests observe. The fixture's
 * constructor installs ServeAsset as the routine source, so a load gets a ServedAssetRoutine,
 * which looks its name up in ServedAssets and leaves the result in the holder. Requests and raised
 * events collect in function-local statics that outlive each test, so the constructor empties
 * them. RegisterUIComponentTestClasses has to run before a routine or a NamedCall is created.
 */
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/LongPressButton.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

namespace
{
// A load that finds its asset among the served ones at its first step and ends there.
class ServedAssetRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ServedAssetRoutine() {}
    ServedAssetRoutine(System::String* assetName, ObjectHolder* result) : name(assetName), holder(result) {}

    bool MoveNext() override
    {
        const std::string key = System::String::ToUtf8(name);
        // Logged when the routine is first stepped, not when it is created, so the progress is the
        // cache's at the moment the load really starts: 6/13 for a list requested after six
        // counted warm-ups.
        AssetRequests().push_back({key, UIAssetCache::GetProgress()});
        auto found = ServedAssets().find(key);
        // An unserved name still completes, with null in the holder, so a preload can run past
        // missing lists.
        holder->set_Value(found != ServedAssets().end() ? found->second : nullptr);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<ServedAssetRoutine>& builder)
    {
        builder.Field("name", &ServedAssetRoutine::name);
        builder.Field("holder", &ServedAssetRoutine::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&ServedAssetRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&ServedAssetRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
};

class NamedCall final : public NuvraEngine::Events::ListenerCall
{
public:
    void Invoke(NuvraEngine::Events::ArgumentArray*) override { EventLog().push_back(name); }
    bool Matches(System::Object*, const Runtime::Method*) override { return false; }
    static void RegisterClass(Runtime::ClassBuilder<NamedCall>&) {}
    std::string name;
};

// The requested class is ignored: a sprite served under a list's name is handed over as it is,
// which lets a test feed the cache the wrong kind.
System::Collections::IEnumerator* ServeAsset(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    return Runtime::New<ServedAssetRoutine>(name, holder);
}
} // namespace

std::map<std::string, NuvraEngine::Object*>& ServedAssets()
{
    static std::map<std::string, NuvraEngine::Object*> assets;
    return assets;
}

std::vector<AssetRequest>& AssetRequests()
{
    static std::vector<AssetRequest> requests;
    return requests;
}

std::vector<std::string>& EventLog()
{
    static std::vector<std::string> log;
    return log;
}

void Record(NuvraEngine::Events::EngineEventBase* event, const char* name)
{
    // Each Record adds its own call, so recording one event twice logs two entries per raise.
    auto* call = Runtime::New<NamedCall>();
    call->name = name;
    event->AddCall(call);
}

void RegisterUIComponentTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    Runtime::RegisterClass<ServedAssetRoutine>(tests, "Tests", "ServedAssetRoutine");
    Runtime::RegisterClass<NamedCall, NuvraEngine::Events::ListenerCall>(tests, "Tests", "NamedCall");
}

UIComponentTest::UIComponentTest() : sprites(std::make_unique<UISpriteSet>())
{
    UIAssetCache::Reset();
    UIAssetCache::ResetProgress();
    ServedAssets().clear();
    AssetRequests().clear();
    EventLog().clear();
    ResUpdateMgr::SetAssetRoutineSource(&ServeAsset);
}

UIComponentTest::~UIComponentTest()
{
    ResUpdateMgr::SetAssetRoutineSource(nullptr);
    LongPressButton::SetClock(nullptr);
    // The cache lets go of its sprites before the handles below are freed; the sprite set itself
    // is destroyed only after this body.
    UIAssetCache::Reset();
    UIAssetCache::ResetProgress();
    ServedAssets().clear();
    for (uint32_t handle : handles)
        Runtime::GCHandle::Free(handle);
}

NuvraEngine::Sprite* UIComponentTest::MakeSprite(const std::string& name)
{
    UISpriteSpec spec;
    spec.name = name;
    spec.width = 8;
    spec.height = 8;
    NuvraEngine::Sprite* sprite = sprites->Add(spec);
    // The handle keeps the sprite alive while only native containers, such as the ServedAssets
    // map, refer to it.
    handles.push_back(Runtime::GCHandle::New(sprite));
    return sprite;
}
