// The immediate-mode GUI's pass against direct drawing, on Mesa's llvmpipe through a surfaceless
// EGL context, into a 128 x 128 target. Every iteration is one frame of 200 boxes (a nine-slice
// background) and 200 labels: through the GUI (the script-side GUI.Box and GUI.Label inside the
// pass protocol of one OnGUI, GUIUtility.BeginGUI and EndGUI, for the layout event and then the
// repaint: control IDs, the clip stack, style state choice, content layout, DrawGUITexture and
// the text mesh cache) against the same rectangles and texts drawn by direct calls: the text mesh
// cache's mesh with the text material and the nine-slice through the device's immediate mode.
// Both wait for the GPU. Prints, after the table,
// "ratio imgui_pass_vs_direct_draw: <x> (target 2.0)".
#include "BenchmarkSupport.h"
#include "GLESBenchDevice.h"

#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "engine/ui/imgui/GUIDrawingResources.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/ui/imgui/GUIControlIDList.h"
#include "engine/ui/imgui/GUIText.h"
#include "engine/ui/imgui/GUITexture.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIStyleState.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "engine/ui/imgui/RectOffset.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshCache.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/ScannedAllocator.h"
#include "platform/runtime/System/String.h"
#include "tools/builtin/BuiltinResourcesWriter.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// 200 fills the target exactly: SetupBench lays the controls out ten to a row in steps of 12.8 by
// 6.4, so 20 rows take 20 x 6.4 = 128 pixels. A larger count would put rows below the target's
// edge.
constexpr int kControls = 200;

// State shared by both benchmarks, filled once by SetupBench and then used as it stands, so that
// both draw the same rectangles, texts and box texture.
struct PassBench
{
    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* target = nullptr;
    Nuvra::Texture2D* boxTexture = nullptr;
    NuvraEngine::GUIStyle* boxStyle = nullptr;
    NuvraEngine::GUIStyle* labelStyle = nullptr;
    // rects, texts and contents run in parallel: index i in each belongs to control i.
    std::vector<NuvraEngine::Rect> rects;
    // Scanned: the texts and contents are held by nothing else.
    std::vector<System::String*, Runtime::ScannedAllocator<System::String*>> texts;
    std::vector<NuvraEngine::GUIContent*, Runtime::ScannedAllocator<NuvraEngine::GUIContent*>> contents;
    // Handed to BeginOnGUI for the layout event and the repaint alike, so both events of a frame
    // work on one list.
    GUIControlIDList list;
};

PassBench& Bench()
{
    // Constructed on the first call, which SetupBench makes before the managed runtime is
    // initialized. The members must therefore be constructible without the runtime.
    static PassBench s_Bench;
    return s_Bench;
}

// Called for one texel at a time. In the 16 x 16 box texture, columns and rows 0 to 3 and 12 to 15
// become the white frame, and the 8 x 8 middle is blue. The band of 4 must agree with the style's
// border and with the borders passed in BM_DirectBoxesAndLabels.
void FillFramed(void*, uint8_t* texel, int x, int y, int width, int height)
{
    const bool frame = x < 4 || y < 4 || x >= width - 4 || y >= height - 4;
    texel[0] = frame ? 255 : 40;
    texel[1] = frame ? 255 : 60;
    texel[2] = frame ? 255 : 200;
    texel[3] = 255;
}

// Writes the built-in resources to a file of this run's own, then points the engine's logical path
// at it. Any failure to create the folder or write the file ends the process with code 1, since
// nothing can be drawn without the shaders and font.
void LoadBuiltinResources()
{
    if (GetFileSystem() == nullptr)
        CreateFileSystem();
    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal. Each run gets its own folder.
    char folder[] = "/tmp/imgui-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        std::exit(1);
    const std::string path = std::string(folder) + "/" + BuiltinResourcesWriter::kFileName;
    {
        // The inner block destroys the writer before the persistent manager is told of the file.
        BuiltinResourcesWriter writer;
        std::string error;
        if (!writer.Write(path, error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
    }
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (persistent == nullptr)
        persistent = CreatePathNamePersistentManager();
    // The remap has to stand before resources are registered and loaded, so that lookups under the
    // logical name reach the file just written.
    persistent->SetPathRemap("library/nuvra default resources", path.c_str());
    GetBuiltinResourceManager().RegisterResources();
}

// Order matters here: the runtime comes before any managed object is created, the device before
// textures and the target, the class callbacks before InitializeClassRegistry, and the resources
// before the materials and font are asked for. Meant to run once, as a second call would append
// another 200 controls.
void SetupBench()
{
    PassBench& bench = Bench();
    Runtime::ManagedRuntime::Initialize("IMGUI Bench Domain");
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    bench.device = BenchGLES::CreateDevice();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterTextRenderingClasses();
    TextRenderingPrivate::RegisterGUITextClasses();
    InitializeClassRegistry();
    RegisterDefaultConversions();
    TextRenderingPrivate::Font::InitializeClass();
    LoadBuiltinResources();
    Nuvra::InitializeBuiltinTextures();
    // The class library's generic collections and the engine's core script classes and calls
    // (Screen among them), as the scripting layer installs them at start.
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    NuvraEngine::RegisterNuvraEngineGUIEventClass();
    NuvraEngine::RegisterNuvraEngineRectOffsetClass();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    InitializeIMGUIModule();
    NuvraEngine::Event::Internal_MakeMasterEventCurrent();
    // BM_DirectBoxesAndLabels uses both materials and the font without a null check, so a failed
    // load has to stop the program here.
    if (GetGUITextureClipMaterial() == nullptr || GetGUITextClipMaterial() == nullptr ||
        TextRenderingPrivate::GetBuiltinFont() == nullptr)
    {
        std::fprintf(stderr, "the GUI shaders or the built-in font did not load\n");
        std::exit(1);
    }
    bench.target = BenchGLES::CreateTarget(*bench.device);
    bench.boxTexture = Nuvra::CreateBuiltinTexture2D("box", 16, 16, kTexFormatRGBA32, &FillFramed, nullptr, 0, false);
    bench.boxStyle = Runtime::New<NuvraEngine::GUIStyle>();
    // The records directly: the script-side texture classes are not registered here.
    auto* boxRecord = static_cast<GUIStyleRecord*>(bench.boxStyle->m_Ptr);
    // The record holds the texture by instance ID, not by pointer.
    boxRecord->states[0].background = bench.boxTexture->GetInstanceID();
    boxRecord->border = RectOffsetRecord{4, 4, 4, 4};
    bench.labelStyle = Runtime::New<NuvraEngine::GUIStyle>();
    // Must stay equal to settings.anchor in BM_DirectBoxesAndLabels, or the two benchmarks would
    // place the labels differently.
    bench.labelStyle->set_alignment(4);
    for (int i = 0; i < kControls; ++i)
    {
        // Control 37 is in column 7, row 3, at x 89.6 and y 19.2. The last one, 199, starts at
        // 115.2, 121.6 and ends at 127.2, 127.6, just inside the target. The 12 x 6 size leaves
        // gaps of 0.8 and 0.4 between neighbours.
        const float x = float(i % 10) * 12.8f, y = float(i / 10) * 6.4f;
        bench.rects.push_back(NuvraEngine::Rect{x, y, 12.0f, 6.0f});
        // The string is stored in the scanned vector before the content is allocated, so it is
        // already held during that allocation. The texts L0 to L199 all differ, so no two labels
        // can share a text.
        bench.texts.push_back(System::String::NewUtf8(("L" + std::to_string(i)).c_str()));
        bench.contents.push_back(Runtime::New<NuvraEngine::GUIContent>(bench.texts.back()));
    }
}

// Both benchmarks use one device, so each calls this before its timed loop and doesn't depend on
// what ran earlier.
void BindTarget(PassBench& bench)
{
    bench.device->InvalidateState();
    BenchGLES::SetTarget(*bench.device, bench.target);
}

// One OnGUI of the pass protocol for one event, as the GUI module runs it.
void RunGUIEvent(PassBench& bench, int64_t type)
{
    GUIRuntimeState& state = GetGUIRuntimeState();
    GUIEventRecord& event = state.GetCurrentEvent();
    // The type is set before the clip stack and OnGUI begin, because they work from the current
    // event.
    event.type = type;
    // The rectangles start at 0, 0, so a pointer at -10, -10 is inside none of them.
    event.position[0] = -10.0f;
    event.position[1] = -10.0f;
    state.GetClipStack().Begin(event);
    state.BeginOnGUI(&bench.list);
    NuvraEngine::GUIUtility::BeginGUI(0, 0, 1);
    for (int i = 0; i < kControls; ++i)
    {
        // The box has no content and so adds only its background, while the label puts its text
        // over the same rectangle. Both events must issue the same controls in the same order.
        NuvraEngine::GUI::Box(bench.rects[size_t(i)], NuvraEngine::GUIContent::get_none(), bench.boxStyle);
        NuvraEngine::GUI::Label(bench.rects[size_t(i)], bench.contents[size_t(i)], bench.labelStyle);
    }
    // The three scopes close in the reverse of the order in which they were opened.
    NuvraEngine::GUIUtility::EndGUI(1);
    state.EndOnGUI();
    state.GetClipStack().End(state.GetCurrentEvent());
}

void BM_GUIPassBoxesAndLabels(benchmark::State& state)
{
    PassBench& bench = Bench();
    BindTarget(bench);
    for (auto _ : state)
    {
        RunGUIEvent(bench, kGUILayout);
        RunGUIEvent(bench, kGUIRepaint);
        // Blocks until the GPU has finished, so the drawing itself is counted in the iteration and
        // not just the issuing of commands.
        glFinish();
    }
    // Pixel 1, 126 lies in a box whichever end rows are counted from: box 0 (y 0 to 6) from the
    // bottom, box 190 (y 121.6 to 127.6) from the top.
    if (!BenchGLES::PixelWasDrawn(*bench.device, 1, 126))
        state.SkipWithError("the GUI pass drew nothing");
    state.SetItemsProcessed(int64_t(state.iterations()) * kControls * 2);
    TextRenderingPrivate::GarbageCollectTextMeshCache();
}

void BM_DirectBoxesAndLabels(benchmark::State& state)
{
    PassBench& bench = Bench();
    BindTarget(bench);
    GfxDeviceGLES& device = *bench.device;
    // The same set-up as the GUI's root clip: y downwards over the target, the visible rectangle
    // on the clip texture.
    Matrix4x4f projection, identity;
    // Passing 128 as the bottom and 0 as the top turns the y axis downwards, so the GUI rectangles
    // can be used unchanged.
    projection.SetOrtho(0.0f, float(BenchGLES::kTargetSize), float(BenchGLES::kTargetSize), 0.0f, -1.0f, 100.0f);
    identity.SetIdentity();
    const Matrix4x4f clip = GUIClipStack::MakeClipTextureMatrix(Rectf(0, 0, BenchGLES::kTargetSize, BenchGLES::kTargetSize));
    Nuvra::Material* textureMaterial = GetGUITextureClipMaterial();
    Nuvra::Material* textMaterial = GetGUITextClipMaterial();
    TextRenderingPrivate::Font* font = TextRenderingPrivate::GetBuiltinFont();
    textureMaterial->SetTexture(ShaderPropertyName::NameToID("_MainTex"), bench.boxTexture);
    textMaterial->SetTexture(ShaderPropertyName::NameToID("_MainTex"), font->GetTexture());
    textMaterial->SetColor(ShaderPropertyName::NameToID("_Color"), ColorRGBAf(0, 0, 0, 1));
    // The UTF-16 units are copied out before the loop to keep this work out of the timing. They
    // carry no added terminator; the length is passed with them.
    std::vector<std::vector<uint16_t>> units;
    for (System::String* text : bench.texts)
        units.emplace_back(reinterpret_cast<const uint16_t*>(text->GetChars()),
                           reinterpret_cast<const uint16_t*>(text->GetChars()) + text->GetLength());
    TextRenderingPrivate::TextMeshSettings settings;
    settings.anchor = 4;
    settings.alignment = 3;
    GUITextureGeometry geometry;
    for (auto _ : state)
    {
        // Set again in every iteration, so the frame's set-up is timed here as it is in the GUI
        // pass.
        device.SetProjectionMatrix(projection);
        device.SetWorldMatrix(identity);
        device.SetViewMatrix(identity);
        std::copy(clip.GetPtr(), clip.GetPtr() + 16, device.GetBuiltinValues().matrices[13]);
        for (int i = 0; i < kControls; ++i)
        {
            const NuvraEngine::Rect& r = bench.rects[size_t(i)];
            BuildGUITextureGeometry(Rectf(r.x, r.y, r.width, r.height), Rectf(0, 0, 1, 1), 4, 4, 4, 4, 16, 16,
                                    ColorRGBA32(255, 255, 255, 255), geometry);
            // Needed for each box, because the label drawn before it used the text material. It
            // also yields the channels ImmediateBegin takes.
            const ChannelMap* channels = textureMaterial->SetPass(0, GetGlobalShaderState(), 0);
            device.ImmediateBegin(kPrimitiveTriangles, channels);
            // Immediate mode takes no index buffer, so every index sends its vertex in full and
            // shared corners are sent more than once.
            for (uint16_t index : geometry.indices)
            {
                const GUITextureVertex& v = geometry.vertices[index];
                device.ImmediateColor(1, 1, 1, 1);
                device.ImmediateTexCoord(0, v.u, v.v, 0);
                device.ImmediateVertex(v.x, v.y, 0);
            }
            device.ImmediateEnd();
            TextRenderingPrivate::TextMeshCacheEntry* entry = TextRenderingPrivate::GetCachedTextMesh(
                units[size_t(i)].data(), int32_t(units[size_t(i)].size()), font, settings);
            // Skips only this label; its box is already drawn, and the view matrix is still the
            // identity for the next one.
            if (entry == nullptr || entry->mesh == nullptr)
                continue;
            const Vector2f origin = TextRenderingPrivate::GetTextOriginInRect(entry->anchor, true, entry->height,
                                                                              Rectf(r.x, r.y, r.width, r.height));
            // The cached mesh is moved into place through the view matrix, so its vertices need no
            // change for the label's position.
            Matrix4x4f view;
            view.SetTranslate(Vector3f(origin.x, origin.y, 0));
            device.SetViewMatrix(view);
            DrawMeshWithEveryPass(*textMaterial, *entry->mesh);
            // Without this the next box, whose vertices are in target coordinates, would be
            // shifted by this label's origin.
            device.SetViewMatrix(identity);
        }
        glFinish();
    }
    if (!BenchGLES::PixelWasDrawn(device, 1, 126))
        state.SkipWithError("the direct draws drew nothing");
    state.SetItemsProcessed(int64_t(state.iterations()) * kControls * 2);
    TextRenderingPrivate::GarbageCollectTextMeshCache();
}

BENCHMARK(BM_GUIPassBoxesAndLabels)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_DirectBoxesAndLabels)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Divides the GUI pass's time by the direct draws' time. The target is only printed: main
    // returns 0 whether or not it is met.
    reporter.PrintRatio("imgui_pass_vs_direct_draw", "BM_GUIPassBoxesAndLabels", "BM_DirectBoxesAndLabels", "2.0");
    benchmark::Shutdown();
    return 0;
}
