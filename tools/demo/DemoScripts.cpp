#include "tools/demo/DemoScripts.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/device/VertexDeclarationCache.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"

#include <atomic>
#include <cstring>
#include <vector>

const char* const kDemoAssemblyName = "Assembly-CSharp.dll";
const char* const kDemoNamespace = "Demo";
const char* const kUpdateCounterClassName = "UpdateCounter";

namespace
{
std::atomic<int64_t> gAwakeCalls{0};
std::atomic<int64_t> gStartCalls{0};
std::atomic<int64_t> gUpdateCalls{0};
std::atomic<int64_t> gCoroutineSteps{0};
NuvraEngine::Vector3 gMoverPosition{0.0f, 0.0f, 0.0f};

// The frame the demo draws until cameras exist: the back buffer cleared to blue and a red
// triangle over its centre, through the graphics device alone.
const char* const kDemoTriangleSnippet = "!!GLES3\n"
                                         "#version 300 es\n"
                                         "#ifdef VERTEX\n"
                                         "in highp vec4 in_POSITION0;\n"
                                         "uniform highp mat4 glstate_matrix_mvp;\n"
                                         "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
                                         "#endif\n"
                                         "#ifdef FRAGMENT\n"
                                         "uniform mediump vec4 _Color;\n"
                                         "out mediump vec4 outColor;\n"
                                         "void main() { outColor = _Color; }\n"
                                         "#endif\n";

struct DemoTriangle
{
    bool tried = false;
    GpuProgram* program = nullptr;
    CreateGpuProgramOutput* output = nullptr;
    VertexBuffer* vertices = nullptr;
    VertexDeclaration* declaration = nullptr;
    std::vector<uint8_t> values;
};
// Kept for the process: the device releases its buffers with itself.
DemoTriangle* gDemoTriangle = nullptr;

void DrawDemoFrame()
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    auto* threadable = dynamic_cast<GfxThreadableDevice*>(&device);
    if (threadable == nullptr || !IsOpenGLRenderer(device.GetRenderer()))
        return;
    if (gDemoTriangle == nullptr)
        gDemoTriangle = new DemoTriangle();
    DemoTriangle& triangle = *gDemoTriangle;
    if (!triangle.tried)
    {
        triangle.tried = true;
        triangle.output = new CreateGpuProgramOutput();
        triangle.output->name = "Demo/Triangle";
        triangle.program = device.CreateGpuProgram(kDemoTriangleSnippet, *triangle.output);
        // Clockwise: the engine's front faces.
        const float positions[9] = {-0.5f, -0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, -0.5f, 0.0f};
        triangle.vertices = device.CreateVertexBuffer();
        if (triangle.vertices != nullptr)
            device.UpdateVertexBuffer(triangle.vertices, 0, 0, sizeof(positions), positions, 0);
        VertexChannelsLayout layout = {};
        layout.channels[0] = {0, 0, 0, 3};
        triangle.declaration = device.GetVertexDeclaration(layout);
        if (triangle.program != nullptr)
        {
            triangle.values.assign(static_cast<size_t>(triangle.output->GetParameters().GetValuesSize()) + 16, 0);
            const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
            std::memcpy(triangle.values.data(), red, sizeof(red));
        }
    }
    RenderSurfaceBase* color = device.GetBackBufferColorSurface();
    RenderTargetSetup target;
    target.color[0] = color;
    target.depth = device.GetBackBufferDepthSurface();
    target.colorCount = 1;
    device.SetRenderTargets(target);
    if (color != nullptr)
        device.SetViewport(RectInt{0, 0, color->width, color->height});
    device.Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);
    if (triangle.program == nullptr || !triangle.program->IsSupported() || triangle.vertices == nullptr)
        return;
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    GfxPassPrograms pass = {};
    pass.programs[1] = triangle.program;
    pass.parameters[1] = &triangle.output->GetParameters();
    const void* blocks[kGfxProgramSlotCount] = {nullptr, triangle.values.data(), nullptr, nullptr, nullptr, nullptr};
    threadable->SetShadersThreadable(pass, blocks);
    const VertexStreamSource stream = {triangle.vertices, 12, 0, 0};
    const DrawBuffersRange range = {kPrimitiveTriangles, 0, 0, 0, 0, 3, 1};
    device.DrawBuffers(nullptr, &stream, 1, &range, 1, triangle.declaration, triangle.output->GetChannelMap());
}
} // namespace

namespace Demo
{
// Counts a step and waits for the next frame, for ever.
class FrameTicker : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        ++gCoroutineSteps;
        return true;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<FrameTicker>& builder)
    {
        builder.Implements<System::Collections::IEnumerator>();
        const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual;
        builder.Method<&FrameTicker::MoveNext>("MoveNext", flags);
        builder.Method<&FrameTicker::get_Current>("get_Current", flags);
    }
};

void UpdateCounter::Awake()
{
    ++gAwakeCalls;
}

void UpdateCounter::Start()
{
    ++gStartCalls;
    m_Mover = NuvraEngine::GameObject::Find(System::String::NewUtf8("Demo/Counter B"));
    if (NuvraEngine::Object::op_Implicit(m_Mover) && NuvraEngine::Object::CompareObjects(m_Mover, get_gameObject()))
        StartCoroutine(Runtime::New<FrameTicker>());
}

void UpdateCounter::Update()
{
    ++gUpdateCalls;
    if (!NuvraEngine::Object::op_Implicit(m_Mover) || !NuvraEngine::Object::CompareObjects(m_Mover, get_gameObject()))
        return;
    Runtime::Ref<NuvraEngine::Transform> transform = get_transform();
    transform->Translate(NuvraEngine::Vector3{0.0f, 0.0f, 0.01f}, NuvraEngine::Space::World);
    gMoverPosition = transform->get_position();
    DrawDemoFrame();
}

void UpdateCounter::RegisterClass(Runtime::ClassBuilder<UpdateCounter>& builder)
{
    builder.Field("m_Mover", &UpdateCounter::m_Mover);
    builder.Method<&UpdateCounter::Awake>("Awake");
    builder.Method<&UpdateCounter::Start>("Start");
    builder.Method<&UpdateCounter::Update>("Update");
}
} // namespace Demo

void RegisterDemoScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kUpdateCounterClassName) == nullptr)
        Runtime::RegisterClass<Demo::UpdateCounter, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                               kUpdateCounterClassName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, "FrameTicker") == nullptr)
        Runtime::RegisterClass<Demo::FrameTicker, System::Object>(game, kDemoNamespace, "FrameTicker");
}

DemoScriptCounts GetDemoScriptCounts()
{
    return DemoScriptCounts{gAwakeCalls.load(), gStartCalls.load(), gUpdateCalls.load(), gCoroutineSteps.load(),
                            gMoverPosition.x,   gMoverPosition.y,   gMoverPosition.z};
}
