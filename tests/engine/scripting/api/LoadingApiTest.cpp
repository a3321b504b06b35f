// Resources, text assets, bundle requests and web requests through the API.
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/TextAsset.h"
#include "engine/gfx/textures/procedural/ProceduralMaterial.h"
#include "engine/gfx/textures/procedural/ProceduralTexture.h"
#include "engine/gfx/textures/procedural/SubstanceArchive.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/AssetBundleCreateOperation.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/PreloadManagerOperation.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "engine/serialize/assets/WWW.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/Security/SecurityException.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/System/Type.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tools/procedural/ProceduralWriter.h"

#include <atomic>
#include <cstring>

using namespace NuvraEngine;

namespace
{
// A web request fed by hand; the last one made keeps its URL, post length and headers.
class MemoryTransport : public ::WWW
{
public:
    explicit MemoryTransport(const char* url) : ::WWW(url) {}
    // Hands over the whole body in one call with the last argument true. The request reads as done
    // straight afterwards, so a test must make its "not done yet" checks before calling this.
    void Deliver(const std::string& bytes)
    {
        FeedDownloadedBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
    }
    // Only counts. Nothing is torn down, so a test can read from the count whether disposing of
    // the request reached the transport.
    void Cancel() override { ++cancels; }
    // Sets the response headers and the cross-domain verdict together. With 1 the bytes can be
    // read; with 0 reading them raises a SecurityException.
    void Answer(const std::string& headers, int crossDomain)
    {
        SetResponseHeaders(headers);
        SetCrossDomainAnswer(crossDomain);
    }

    // Has the signature SetFactory expects, so every request made during a test ends up here. The
    // post data and the final flag are dropped; the rest is kept for the test to inspect.
    static ::WWW* Make(const char* url, const void*, int postLength, const Headers& headers, bool)
    {
        s_Last = new MemoryTransport(url);
        s_LastPostLength = postLength;
        s_LastHeaders = headers;
        return s_Last;
    }
    int cancels = 0;
    // A borrowed pointer to the newest transport. It is static and outlives the test that set it,
    // so read it only after making a request in the same test, and Retain it if it must survive
    // Dispose.
    static inline MemoryTransport* s_Last = nullptr;
    static inline int s_LastPostLength = 0;
    static inline Headers s_LastHeaders;
};

// Puts a resource manager and the in-memory transport in place for the length of one test and
// takes both away again, so no test sees another's assets or reaches a network.
class LoadingApiTest : public ApiTest
{
protected:
    LoadingApiTest() : m_Resources(kMemBaseObject, kCreateObjectDefault)
    {
        SetManagerInContext(ManagerContext::kResourceManager, &m_Resources);
        ::WWW::SetFactory(&MemoryTransport::Make);
    }
    ~LoadingApiTest() override
    {
        ::WWW::SetFactory(nullptr);
        // Every object listed here is destroyed at teardown, so it must still be alive by then. A
        // test that destroys an object itself must keep it out of m_Assets.
        for (Nuvra::Object* object : m_Assets)
            DestroySingleObject(object);
        // The context holds a plain pointer to a member of this fixture. It has to be cleared
        // here, because m_Resources goes away as soon as this destructor body ends.
        SetManagerInContext(ManagerContext::kResourceManager, nullptr);
    }

    // Makes a native text asset, registers it under the path and leaves its destruction to the
    // fixture. Tests pass lower-case paths here, since that is the form lookups are folded to.
    Nuvra::TextAsset* AddText(const char* path, const EngineString& text)
    {
        auto* asset = static_cast<Nuvra::TextAsset*>(
            Nuvra::Object::Produce(Nuvra::TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        asset->Reset();
        asset->SetScriptText(text);
        // The path is tied to the asset's instance ID, not its address, so the asset must stay
        // alive for a lookup to find it.
        m_Resources.AddResource(path, asset->GetInstanceID());
        m_Assets.push_back(asset);
        return asset;
    }

    static System::Type* TextType() { return Runtime::ClassOf<NuvraEngine::TextAsset>()->GetTypeObject(); }

    Nuvra::ResourceManager m_Resources;
    std::vector<Nuvra::Object*> m_Assets;
};

// Returns the message of the NullReferenceException the call raises. Another exception type passes
// through and fails the test. The parameter is a plain function pointer, so only lambdas without
// captures fit.
std::string NullMessage(void (*call)())
{
    try
    {
        call();
    }
    catch (System::NullReferenceException* exception)
    {
        return Utf8(exception->GetMessage());
    }
    return "no exception";
}
} // namespace

TEST_F(LoadingApiTest, ResourcePathsAreLowerCaseAndLoadAllTakesWholeSegments)
{
    // Four assets probe the segment rule: "ui" itself and the two below "ui/" belong to the
    // folder, while "uix/a" merely shares its first letters and must stay out.
    Nuvra::TextAsset* logo = AddText("ui/logo", "logo");
    AddText("ui", "root");
    AddText("uix/a", "other");
    AddText("ui/a", "a");

    // The mixed-case path finds the asset stored as "ui/logo", so the lookup folds the case of
    // what the script passes.
    NuvraEngine::Object* loaded = Resources::Load(Text("UI/Logo"), TextType());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetCachedPtr(), logo);
    EXPECT_EQ(Resources::Load(Text("ui/missing"), TextType()), nullptr);

    System::ArrayOf<NuvraEngine::Object*>* all = Resources::LoadAll(Text("ui"), TextType());
    ASSERT_EQ(all->GetLength(), 3);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < all->GetLength(); ++i)
        texts.push_back(static_cast<Nuvra::TextAsset*>(all->At(i)->GetCachedPtr())->GetScriptText().c_str());
    // The results come in path order, "ui", "ui/a", "ui/logo", and not in the order of adding,
    // where the logo came first.
    EXPECT_EQ(texts, (std::vector<std::string>{"root", "a", "logo"}));
    // An empty path matches everything, so "uix/a" now counts too: 3 + 1 = 4.
    EXPECT_EQ(Resources::LoadAll(Text(""), TextType())->GetLength(), 4);
    // Managed exceptions are thrown as pointers, which is why the expected types are pointer
    // types. A pointer to a derived exception also matches its base.
    EXPECT_THROW(Resources::LoadAll(nullptr, TextType()), System::ArgumentException*);
    EXPECT_THROW(Resources::Load(Text("ui"), nullptr), System::Exception*);
}

TEST_F(LoadingApiTest, TextStopsAtTheFirstZeroByteButBytesKeepAll)
{
    // The length 5 has to be passed: taken as a C string the literal would end after "ab". The
    // escape ends at the zero because 'c' is no octal digit.
    AddText("data/blob", EngineString("ab\0cd", 5));
    auto* asset = static_cast<NuvraEngine::TextAsset*>(Resources::Load(Text("data/blob"), TextType()));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(Utf8(asset->get_text()), "ab");
    System::ArrayOf<uint8_t>* bytes = asset->get_bytes();
    ASSERT_EQ(bytes->GetLength(), 5);
    // memcmp goes on past the embedded zero, where a string comparison would stop after two
    // characters.
    EXPECT_EQ(std::memcmp(bytes->Data(), "ab\0cd", 5), 0);
}

TEST_F(LoadingApiTest, LoadAssetAsyncChecksItsArgumentsInOrder)
{
    AssetBundle* bundle = Runtime::New<AssetBundle>();
    try
    {
        // Both arguments are null, so the parameter named in the exception shows which check comes
        // first: the name, then the type.
        bundle->LoadAssetAsync(nullptr, nullptr);
        ADD_FAILURE();
    }
    catch (System::ArgumentNullException* exception)
    {
        EXPECT_EQ(Utf8(exception->GetParamName()), "name");
    }
    EXPECT_THROW(bundle->LoadAssetAsync(Text(""), nullptr), System::ArgumentException*);
    try
    {
        // With a usable name the call gets as far as the type check, and the exception now names
        // "type".
        bundle->LoadAssetAsync(Text("hero"), nullptr);
        ADD_FAILURE();
    }
    catch (System::ArgumentNullException* exception)
    {
        EXPECT_EQ(Utf8(exception->GetParamName()), "type");
    }
    // A request made with New alone has no operation behind it. Both getters raise with the
    // message "GetRef" instead of returning null.
    EXPECT_EQ(NullMessage([] { Runtime::New<AssetBundleRequest>()->get_asset(); }), "GetRef");
    EXPECT_EQ(NullMessage([] { Runtime::New<AssetBundleRequest>()->get_allAssets(); }), "GetRef");
}

TEST_F(LoadingApiTest, WebRequestHeadersBytesAndDisposal)
{
    // Headers travel as a flat array of name, value, name, value. The third entry has no value to
    // pair with and is dropped, so three strings give one header; the request adds X-Nuvra-Version
    // itself.
    System::ArrayOf<System::String*>* headers = System::ArrayOf<System::String*>::New(3);
    headers->At(0) = Text("Accept");
    headers->At(1) = Text("text/plain");
    headers->At(2) = Text("Dangling");
    NuvraEngine::WWW* request = Runtime::New<NuvraEngine::WWW>(Text("http://host/a"), nullptr, headers);
    ASSERT_NE(MemoryTransport::s_Last, nullptr);
    // Without post data the length is -1, which keeps "no body" apart from an empty body of length
    // 0.
    EXPECT_EQ(MemoryTransport::s_LastPostLength, -1);
    EXPECT_EQ(MemoryTransport::s_LastHeaders, (::WWW::Headers{{"Accept", "text/plain"}, {"X-Nuvra-Version", "5.2.5f1"}}));

    // Before any data arrives the bytes are an empty array, not null, so a script may ask for the
    // length at any time before disposal.
    System::ArrayOf<uint8_t>* early = request->get_bytes();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->GetLength(), 0);
    EXPECT_FALSE(request->get_isDone());
    EXPECT_EQ(request->get_error(), nullptr);

    MemoryTransport* transport = MemoryTransport::s_Last;
    // The test takes its own reference because Dispose ends the request's use of the transport,
    // and the cancel count is read after that. The Release below gives this reference back.
    transport->Retain();
    transport->Deliver("payload");
    EXPECT_TRUE(request->get_isDone());
    System::ArrayOf<uint8_t>* bytes = request->get_bytes();
    ASSERT_EQ(bytes->GetLength(), 7);
    EXPECT_EQ(std::memcmp(bytes->Data(), "payload", 7), 0);

    request->Dispose();
    EXPECT_EQ(transport->cancels, 1);
    transport->Release();
    const char* disposed = "WWW class has already been disposed.";
    // NullMessage accepts only captureless lambdas, so the request is passed to them through a
    // static, which a lambda can use without capturing it.
    static NuvraEngine::WWW* s_Disposed = nullptr;
    s_Disposed = request;
    // After disposal each of these five getters raises the same message, even the ones that
    // answered normally a moment ago.
    EXPECT_EQ(NullMessage([] { s_Disposed->get_bytes(); }), disposed);
    EXPECT_EQ(NullMessage([] { s_Disposed->get_error(); }), disposed);
    EXPECT_EQ(NullMessage([] { s_Disposed->get_isDone(); }), disposed);
    EXPECT_EQ(NullMessage([] { s_Disposed->get_responseHeadersString(); }), disposed);
    EXPECT_EQ(NullMessage([] { s_Disposed->get_assetBundle(); }), disposed);
    // Tearing down a request that is already disposed must return quietly; an exception here would
    // fail the test.
    request->DestroyWWW(true);
}

TEST_F(LoadingApiTest, WebRequestResponseHeadersAndCrossDomainRefusal)
{
    NuvraEngine::WWW* request = Runtime::New<NuvraEngine::WWW>(Text("http://host/b"));
    MemoryTransport* transport = MemoryTransport::s_Last;
    ASSERT_NE(transport, nullptr);
    // With no response yet the header string is empty, not null.
    EXPECT_EQ(Utf8(request->get_responseHeadersString()), "");
    transport->Answer("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n", 1);
    transport->Deliver("data");
    EXPECT_EQ(Utf8(request->get_responseHeadersString()), "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n");
    EXPECT_EQ(request->get_bytes()->GetLength(), 4);

    // A policy that does not allow access refuses the data.
    transport->Answer("", 0);
    // The starting text differs from the expected message, so a call that raises nothing fails the
    // comparison below.
    std::string message = "no exception";
    try
    {
        // The verdict is checked on each read: this same finished request gave its 4 bytes under
        // verdict 1 and refuses them now that the verdict is 0.
        request->get_bytes();
    }
    catch (System::Security::SecurityException* exception)
    {
        message = Utf8(exception->GetMessage());
    }
    EXPECT_EQ(message, "No valid crossdomain policy available to allow access");
    request->Dispose();
}

namespace
{
// Yields the request once; after the resume records what the request's asset is.
class BundleWaitRoutine : public System::Object, public System::Collections::IEnumerator
{
public:
    // The first call sees step 0 and returns true, which yields the request. The second sees step
    // 1, notes the resume and ends the routine.
    bool MoveNext() override
    {
        if (m_Step++ == 0)
            return true;
        m_Resumed = true;
        // Reading the asset right at the resume shows that the request had its result by the time
        // the coroutine went on.
        m_Asset = m_Request->get_asset();
        return false;
    }
    System::Object* get_Current() override { return m_Request; }
    static void RegisterClass(Runtime::ClassBuilder<BundleWaitRoutine>& builder)
    {
        // Both fields that hold managed references are registered with the runtime; the step
        // counter and the flag are plain values and are left out.
        builder.Field("m_Request", &BundleWaitRoutine::m_Request);
        builder.Field("m_Asset", &BundleWaitRoutine::m_Asset);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&BundleWaitRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&BundleWaitRoutine::get_Current>("get_Current",
                                                        Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    int m_Step = 0;
    bool m_Resumed = false;
    AssetBundleRequest* m_Request = nullptr;
    NuvraEngine::Object* m_Asset = nullptr;
};
} // namespace

namespace
{
// Registers the bundle class only if a lookup by ID finds none, so the tests needing it can run in
// either order. The script class tables are rebuilt on every call, whether or not something was
// registered.
void EnsureBundleClassRegistered()
{
    if (FindClassByID(Nuvra::AssetBundle::kClassID) == nullptr)
    {
        RegisterClassCallback(Nuvra::AssetBundle::kClassID, &Nuvra::AssetBundle::RegisterClassRecord, nullptr, nullptr,
                              nullptr);
        InitializeClassRegistry();
    }
    GetScriptingManager().RebuildClassTables();
}

} // namespace

TEST_F(LoadingApiTest, CoroutineYieldingABundleRequestResumesWithTheAsset)
{
    EnsureBundleClassRegistered();
    // The class registration belongs to the process, not to the fixture, so the static flag keeps
    // a repeated run of this test from registering it twice.
    static bool registered = false;
    if (!registered)
    {
        registered = true;
        Runtime::RegisterClass<BundleWaitRoutine, System::Object>(Runtime::MetadataRegistry::CreateImage("ApiTests.dll"),
                                                                  "Tests", "BundleWaitRoutine");
    }
    // The resource path "unused/hero" differs from the bundle's name "hero", so a load of "hero"
    // can only have been answered by the bundle.
    Nuvra::TextAsset* hero = AddText("unused/hero", "hero");
    auto* bundle = static_cast<Nuvra::AssetBundle*>(
        Nuvra::Object::Produce(Nuvra::AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    bundle->Reset();
    Nuvra::AssetInfo info;
    info.asset = hero->GetInstanceID();
    bundle->m_Container.emplace("hero", info);
    m_Assets.push_back(bundle);

    auto* wrapper = Scripting::Bindings::WrapperAs<NuvraEngine::AssetBundle>(bundle);
    ASSERT_NE(wrapper, nullptr);
    BundleWaitRoutine* routine = Runtime::New<BundleWaitRoutine>();
    // The request must be set before the coroutine starts, because get_Current hands out m_Request
    // at the first yield.
    routine->m_Request = wrapper->LoadAssetAsync(Text("hero"), TextType());
    MonoBehaviour* host = Add<Marker>(NewObject("Loader"));
    host->StartCoroutine(routine);
    // Starting runs the routine up to its first yield at most, so it cannot have resumed yet.
    EXPECT_FALSE(routine->m_Resumed);
    // The load may need more than one frame. The loop stops at the frame that resumes the routine,
    // and the limit of three makes a stuck load fail instead of hanging.
    for (int frame = 0; frame < 3 && !routine->m_Resumed; ++frame)
        Frame();
    ASSERT_TRUE(routine->m_Resumed);
    ASSERT_NE(routine->m_Asset, nullptr);
    EXPECT_EQ(routine->m_Asset->GetCachedPtr(), hero);

    // The finished request can still be asked after the coroutine has ended.
    System::ArrayOf<NuvraEngine::Object*>* all = routine->m_Request->get_allAssets();
    ASSERT_EQ(all->GetLength(), 1);
    EXPECT_EQ(Resources::Load(Text("unused/hero"), TextType())->GetCachedPtr(), hero);
}

TEST_F(LoadingApiTest, BundleCreateRequestAnswersItsBundleOnceDoneAndWhileItLives)
{
    EnsureBundleClassRegistered();
    // An empty handle has no bundle, and turning its checks off does nothing.
    AssetBundleCreateRequest* empty = Runtime::New<AssetBundleCreateRequest>();
    EXPECT_EQ(empty->get_assetBundle(), nullptr);
    empty->DisableCompatibilityChecks();

    auto* operation = new AssetBundleCreateOperation();
    AssetBundleCreateRequest* request = Runtime::New<AssetBundleCreateRequest>();
    // From here the managed request answers from the native operation, whose compatibility check
    // starts switched on.
    request->AttachNative(operation);
    EXPECT_TRUE(operation->GetCheckCompatibility());
    request->DisableCompatibilityChecks();
    EXPECT_FALSE(operation->GetCheckCompatibility());

    // This bundle is destroyed by hand further down, so it is not added to m_Assets; the teardown
    // would otherwise destroy it a second time.
    auto* bundle = static_cast<Nuvra::AssetBundle*>(
        Nuvra::Object::Produce(Nuvra::AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    bundle->Reset();
    EXPECT_EQ(request->get_assetBundle(), nullptr) << "not done yet";
    operation->Complete(bundle);
    EXPECT_TRUE(operation->IsDone());
    AssetBundle* wrapper = request->get_assetBundle();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetCachedPtr(), bundle);
    // The operation stays done, yet the request must notice that its bundle is gone and answer
    // null instead of an object that no longer exists.
    DestroySingleObject(bundle);
    EXPECT_EQ(request->get_assetBundle(), nullptr) << "a destroyed bundle reads as none";
    // Detach before releasing, so the request no longer refers to the operation when the test
    // gives up its reference.
    request->DetachNative();
    operation->Release();
}

TEST_F(LoadingApiTest, BuiltinResourcesNeedATypeAndAName)
{
    EXPECT_THROW(Resources::GetBuiltinResource(nullptr, Text("Arial.ttf")), System::Exception*);
    try
    {
        Resources::GetBuiltinResource(TextType(), Text(""));
        ADD_FAILURE();
    }
    catch (System::ArgumentException* exception)
    {
        EXPECT_EQ(Utf8(exception->GetMessage()), "Invalid path");
    }
    // A name that is well formed but unknown is no error: the answer is null.
    EXPECT_EQ(Resources::GetBuiltinResource(TextType(), Text("no such resource")), nullptr);
}

// Script loads return once the procedural materials have their first results.
TEST_F(LoadingApiTest, LoadsWaitForTheProceduralSystem)
{
    AddText("ui/logo", "logo");
    // The playing flag is global state. It is on before the system is created and is reset at the
    // end, so later tests start with it off.
    SetIsWorldPlaying(true);
    Nuvra::CreateSubstanceSystem();
    Nuvra::SubstanceSystem* system = Nuvra::GetSubstanceSystem();
    Nuvra::SubstanceArchive* archive = ProceduralWriter::CreateArchive(ProceduralWriter::DemoPackage(), "Package");
    Nuvra::ProceduralTexture* texture = ProceduralWriter::CreateTexture({}, "Output");
    texture->OnAfterLoad(0);
    ProceduralWriter::MaterialRecipe recipe;
    recipe.archive = archive->GetInstanceID();
    recipe.textures = {texture->GetInstanceID()};
    Nuvra::ProceduralMaterial* material = ProceduralWriter::CreateMaterial(recipe);
    // The unary plus turns each lambda into a function pointer. Both then have the same type,
    // which the braced list needs for its element type to be deduced.
    for (auto load : {+[] { return Resources::Load(Text("ui/logo"), TextType()) != nullptr; },
                      +[] { return Resources::LoadAll(Text("ui"), TextType())->GetLength() == 1; }})
    {
        material->OnAfterLoad(0); // asks for a generation
        // Proves there is work outstanding before the load. Without this check, the idle state
        // afterwards would say nothing about whether the load waited.
        EXPECT_TRUE(system->IsBusy());
        EXPECT_TRUE(load());
        EXPECT_FALSE(system->IsBusy());
        EXPECT_EQ(material->GetPendingGenerations(), 0);
    }
    // The material goes before the texture and archive it refers to. The list type is spelled out
    // because the three pointers have different types.
    for (Nuvra::Object* object : std::initializer_list<Nuvra::Object*>{material, texture, archive})
        DestroySingleObject(object);
    Nuvra::DestroySubstanceSystem();
    SetIsWorldPlaying(false);
}

namespace
{
// Notes whether the thread that performs it is one the managed runtime knows (its stack scanned,
// a collection it starts allowed), and makes a managed object there.
class RuntimeThreadProbe : public PreloadManagerOperation
{
public:
    // Runs on the loading thread, so it only records what it finds; the expectations are checked
    // on the test's own thread afterwards.
    void Perform() override
    {
        attached = Runtime::ManagedThread::GetCurrent() != nullptr;
        made = Runtime::New<System::Object>() != nullptr;
    }
    void CompleteMainThread() override {}
    // Written on the loading thread and read by the test, hence atomic.
    std::atomic<bool> attached{false};
    std::atomic<bool> made{false};
};
} // namespace

TEST_F(LoadingApiTest, TheLoadingThreadPerformsAttachedToTheManagedRuntime)
{
    PreloadManager manager;
    RuntimeThreadProbe probe;
    manager.Enqueue(&probe);
    manager.WaitForAll();
    ASSERT_TRUE(probe.IsDone());
    EXPECT_TRUE(probe.attached.load());
    EXPECT_TRUE(probe.made.load());
    // Stop the manager while the probe still exists: the probe is declared later and is therefore
    // destroyed first.
    manager.Stop();
}
