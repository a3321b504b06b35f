/*
 * Drives real game windows through a sequence of start, input, frame steps and drawing. Start sets
 * up the UI root, the touch view and the client connection that the other methods work on. Opening
 * and touch gestures each go through Frames, since the engine sees a change when a frame is
 * stepped. Draw fills m_Pixels, and the pixel tests, the frame check and the PNG writer read that
 * buffer, so they describe the last Draw and not the last frame stepped. The event callbacks are
 * free functions and reach the bench through two globals.
 */
#include "tools/windows/bench/WindowBench.h"

#include "apps/player/FrameFileWriter.h"
#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "host/PlayerEntryPoints.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "game/data/DataMgr.h"
#include "game/data/TableParser.h"
#include "game/data/TextLookup.h"
#include "game/data/tables/TextTable.h"
#include "game/features/events/GameEventHub.h"
#include "game/framework/TextUtil.h"
#include "game/net/ConnectCallback.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/world/main/GameMain.h"
#include "host/TouchInput.h"
#include "platform/ios/ScriptedInput.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UITouch.h"
#include "platform/ios/UIView.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/BenchWindows.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace
{
// Not owned. The constructor sets it, so the bench built last gets the window reports.
WindowBench* g_Bench = nullptr;
// Start clears this before connecting, so that an earlier bench's result cannot count for a new
// one.
bool g_Connected = false;

void RecordConnect(bool connected)
{
    g_Connected = connected;
}

// Bound to a delegate without a target, so it goes through g_Bench; a report that arrives after
// the bench's end is dropped there.
void RecordWindowEvent(int32_t id, int32_t kind)
{
    WindowBench::RecordReport(id, kind);
}

// The screen's one view: its touches go to the engine's touch table.
class BenchScreenView : public UIView
{
public:
    using UIView::UIView;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override { TouchesBegan(touches, event); }
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override { TouchesMoved(touches, event); }
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override { TouchesEnded(touches, event); }
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override
    {
        TouchesCancelled(touches, event);
    }
};

// Matches from the label upwards: "Card2/Button0/Label" becomes {Label, Button0, Card2}, and a
// text fits when its own name and its parents' names agree in that order. The path need not start
// at the root, so the first fitting text wins. Texts on inactive objects are not searched.
NuvraEngine::UI::Text* FindLabel(UIMgr* ui, const char* label)
{
    if (ui == nullptr)
        return nullptr;
    // A path "A/B/Label" names the label and its parents upwards.
    std::vector<std::string> names;
    for (std::string rest = label;;)
    {
        const size_t slash = rest.rfind('/');
        names.push_back(slash == std::string::npos ? rest : rest.substr(slash + 1));
        if (slash == std::string::npos)
            break;
        rest.resize(slash);
    }
    auto* texts = ui->get_gameObject()->GetComponentsInChildren<NuvraEngine::UI::Text>(false);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
    {
        NuvraEngine::Transform* at = texts->At(i)->get_transform();
        size_t matched = 0;
        // The size test comes first, so names[matched] stays in range. A mismatch, or the top of
        // the hierarchy reached early, leaves matched short and the text is passed over.
        while (matched < names.size() && at != nullptr && System::String::ToUtf8(at->get_gameObject()->get_name()) == names[matched])
        {
            ++matched;
            at = at->get_parent();
        }
        if (matched == names.size())
            return texts->At(i);
    }
    return nullptr;
}

// Includes texts on inactive objects, so one that is activated later already has the font. The
// comparison spares texts that got it on an earlier Draw.
void GiveFont(UIMgr* ui, NuvraEngine::Font* font)
{
    if (ui == nullptr || font == nullptr)
        return;
    auto* texts = ui->get_gameObject()->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
        if (texts->At(i)->get_font() != font)
            texts->At(i)->set_font(font);
}
} // namespace

WindowBench::WindowBench(WindowBenchHost host) : m_Host(std::move(host))
{
    g_Bench = this;
}

// The client closes before the server it talks to stops. Engine-wide pointers are cleared here in
// the body, while the members they point to still exist; members are destroyed after it.
WindowBench::~WindowBench()
{
    if (m_Connected)
        NetClient::Close();
    m_Server.Stop();
    // A Hold without its Lift can leave a finger down, and that state lives outside this object.
    ResetScriptedTouches();
    ResetTouchTable();
    Scripting::Bindings::SetScriptHostServices(nullptr);
    // Only a manager this bench installed is taken out; one the host supplied stays in the
    // context.
    if (m_Input != nullptr)
        SetManagerInContext(ManagerContext::kInputManager, nullptr);
    if (m_Screen != nullptr)
        ClearViewTouchProcessing(m_Screen);
    if (!m_TableFolder.empty())
    {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_TableFolder, ignored);
    }
    TextUtil::SetTextSource(nullptr);
    // A bench built later may have taken the pointer over, and must keep it.
    if (g_Bench == this)
        g_Bench = nullptr;
}

WindowBenchFixtures WindowBench::OwnFixtures()
{
    return WindowBenchFixtures{BenchWindowLayouts(), BenchSpriteSpecs(), BenchTextRows()};
}

// Kind 1 reads as shown and any other kind as hidden: (12, 1) adds "window 12 shown".
void WindowBench::RecordReport(int32_t id, int32_t kind)
{
    if (g_Bench != nullptr)
        g_Bench->m_Reports.push_back("window " + std::to_string(id) + (kind == 1 ? " shown" : " hidden"));
}

bool WindowBench::Start(const WindowBenchFixtures& fixtures, std::string& error)
{
    RegisterBenchWindowClasses();
    // The layouts' bundle, written before the loads start.
    const std::vector<uint8_t> bundle = BuildWindowLayoutBundle("bench", fixtures.layouts, fixtures.sprites, error, fixtures.prefabs);
    if (bundle.empty())
        return false;
    return Start(fixtures, bundle, error);
}

// On failure it returns at once and leaves what is already set up to the destructor. The text rows
// are in place before the UI root is built, and the connection comes last.
bool WindowBench::Start(const WindowBenchFixtures& fixtures, const std::vector<uint8_t>& bundle, std::string& error)
{
    // Repeated here because a caller with a ready bundle enters at this overload.
    RegisterBenchWindowClasses();
    m_Host.ship(bundle, "bench");

    // The text table as the table folder stores it, loaded by its start-up load.
    m_TableFolder = (std::filesystem::temp_directory_path() /
                     ("nuvra-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
                        .string();
    std::filesystem::create_directories(m_TableFolder);
    const std::vector<uint8_t> texts = WriteTextTableFile(fixtures.texts, false);
    const std::string textFile = m_TableFolder + "/TextTable";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading below.
    std::ofstream(textFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(texts.data()), static_cast<std::streamsize>(texts.size()));
    std::ifstream in(textFile, std::ios::binary);
    const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(stored.size()));
    std::copy(stored.begin(), stored.end(), bytes->Data());
    System::ArrayOf<TextTable>* rows = TableParser::LoadTextTable(bytes);
    // A table that loads with fewer or more rows than the fixtures hold is a failure too, not just
    // a null one.
    if (rows == nullptr || rows->GetLength() != static_cast<int32_t>(fixtures.texts.size()))
    {
        error = "the bench's text table did not load";
        return false;
    }
    DataMgr::get_Instance()->StoreTextTable(rows);
    TextUtil::SetTextSource(GetDataTextSource());

    // The UI root on the host's screen, its reports and its frame.
    m_Root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("UIMgr"));
    m_UI = UIMgr::Attach(m_Root);
    // Only the host's part of a frame: the touch input and the client that Frames also steps are
    // set up further down.
    m_Host.frame();
    m_UI->GetScaler()->Update();
    m_UI->RegisterWindowLayers();
    GameEventHub::get_Instance()->AddWindowListener(static_cast<WindowEventCallback*>(
        System::Delegate::Of<&RecordWindowEvent>(Runtime::ClassOf<WindowEventCallback>(), nullptr)));
    m_Host.drawWith(m_UI);

    // The touch screen: a key window of the screen's size over one view whose touches the engine
    // takes in its own coordinates.
    m_Window = std::make_shared<UIWindow>(CGRect{0, 0, double(kWidth), double(kHeight)});
    m_Screen = std::make_shared<BenchScreenView>(CGRect{0, 0, double(kWidth), double(kHeight)});
    m_Window->addSubview(m_Screen);
    m_Window->makeKeyAndVisible();
    SetViewTouchProcessing(m_Screen, 1);
    InitTouchInput();
    InstallScriptHostHooks();
    if (Nuvra::GetInputManagerPtr() == nullptr)
    {
        m_Input = std::make_unique<Nuvra::InputManager>(kMemBaseObject, kCreateObjectDefault);
        m_Input->Reset();
        SetManagerInContext(ManagerContext::kInputManager, m_Input.get());
    }

    // The loopback world's server and the client connected to it.
    if (!m_Server.Start())
    {
        error = "the loopback game server did not start";
        return false;
    }
    g_Connected = false;
    // Taken before connecting, so the wait below is for this client and not one accepted earlier.
    const uint64_t accepted = m_Server.GetAcceptCount();
    NetClient::Connect(System::String::NewUtf8("127.0.0.1"), m_Server.GetPort(), true,
                       static_cast<ConnectCallback*>(System::Delegate::Of<&RecordConnect>(Runtime::ClassOf<ConnectCallback>(), nullptr)));
    // g_Connected is read as soon as Connect returns, so the callback must have run by then. The
    // server is waited for only when the client reported success.
    m_Connected = g_Connected && m_Server.WaitForClientAfter(accepted, 1000);
    if (!m_Connected)
    {
        error = "the client did not connect to the loopback game server";
        return false;
    }
    return true;
}

bool WindowBench::Open(int32_t id, const std::vector<int32_t>& args, int frames)
{
    System::ArrayOf<int32_t>* managed = nullptr;
    if (!args.empty())
    {
        managed = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args.size()));
        for (size_t i = 0; i < args.size(); ++i)
            managed->At(static_cast<int32_t>(i)) = args[i];
    }
    m_UI->OpenWindow(id, managed);
    // The frames a window's prefab takes to load do not count: on a loaded machine the load takes
    // more of them, and a window that shows nothing (one that goes back at once) must have had its
    // frames after the load as well. A load that never ends gives up after kMostLoadingFrames.
    constexpr int kMostLoadingFrames = 20000;
    // Two counters: loading counts frames spent on the load, i the others. With frames = 2, a
    // window that loads for 50 frames and never shows gets 50 + 2 steps here and one more after
    // the loop.
    for (int i = 0, loading = 0; !m_UI->IsWindowVisible(id) && loading < kMostLoadingFrames;)
    {
        if (m_UI->IsLoadingWindow(id))
            ++loading;
        else if (++i > frames)
            break;
        Frames(1);
        // Gives loads on other threads time to run; it also makes the loading limit last at least
        // 20 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A window that has just turned visible gets one more whole frame before the caller taps it.
    // Visibility is then asked again, so one that hides in that frame returns false.
    Frames(1);
    return m_UI->IsWindowVisible(id);
}

// Phase 0 is down, 1 a move and 3 up. Every gesture uses touch id 0, so a Hold needs its Lift
// before another gesture starts.
void WindowBench::Touch(int phase, float x, float y)
{
    UIScriptedEvent event;
    event.kind = UIScriptedEvent::kTouch;
    event.touchId = 0;
    event.phase = phase;
    event.tapCount = 1;
    event.values[0] = x;
    event.values[1] = y;
    DeliverScriptedInput(event, 0.0);
}

void WindowBench::Tap(float x, float y)
{
    Touch(0, x, y);
    // Keeps down and up in separate frames, so the UI can take the press before the release.
    Frames(1);
    Touch(3, x, y);
    Frames(1);
}

void WindowBench::Drag(float fromX, float fromY, float toX, float toY, int steps)
{
    Hold(fromX, fromY, toX, toY, steps);
    Lift(toX, toY);
}

void WindowBench::Hold(float fromX, float fromY, float toX, float toY, int steps)
{
    Touch(0, fromX, fromY);
    Frames(1);
    // At least one step, which avoids a division by zero and still brings the finger to its end.
    // From x 100 to 200 in 4 steps the moves go to 125, 150, 175 and 200.
    const int count = std::max(steps, 1);
    for (int i = 1; i <= count; ++i)
    {
        const float t = float(i) / float(count);
        Touch(1, fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        Frames(1);
    }
}

void WindowBench::Lift(float x, float y)
{
    Touch(3, x, y);
    Frames(1);
}

// The order matters: host clock and loads first, then touches, then the updates that read them,
// then the canvases, which see what the updates changed. Zero or a negative n steps nothing.
void WindowBench::Frames(int n)
{
    for (int i = 0; i < n; ++i)
    {
        m_Host.frame();
        AdvanceTouches();
        GameMain::RunFrame(0.0f);
        Nuvra::GetBehaviourManager().Update();
        Nuvra::GetLateBehaviourManager().Update();
        // The canvases' pass before drawing (graphics get their depths, which raycasts need).
        ::UI::CanvasManager::RefreshRectTransforms();
        ::UI::CanvasManager::PlaceCameraCanvases();
        ::UI::CanvasManager::WillRenderCanvases();
        // Last, so that everything in this frame has read the input before its per-frame state is
        // closed.
        if (Nuvra::InputManager* input = Nuvra::GetInputManagerPtr())
            input->EndFrame();
    }
}

// The condition is tested before each step, so one that already holds costs no frame. The 30 s
// start only after the first `frames` steps are used up.
bool WindowBench::FramesUntil(const std::function<bool()>& done, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        if (done())
            return true;
        Frames(1);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    return true;
}

std::vector<LoopbackGameServer::ReceivedFrame> WindowBench::Requests()
{
    std::vector<LoopbackGameServer::ReceivedFrame> frames;
    // Ends at the first read that gives no frame; a request that arrives later is left for the
    // next call.
    while (auto frame = m_Server.ReadSentFrame(200))
        frames.push_back(*frame);
    return frames;
}

bool WindowBench::DecodeRecord(const LoopbackGameServer::ReceivedFrame& frame, void* variable, Runtime::Class* klass)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(frame.body.size()));
    std::copy(frame.body.begin(), frame.body.end(), bytes->Data());
    PacketReader reader{0, bytes->GetLength(), bytes};
    // The reader must stop exactly at the end: a 12-byte body whose record ends at position 8
    // gives false, although the variable has been written by then.
    return PacketCodec::ReadRecord(reader, variable, klass) && reader.position == reader.length;
}

bool WindowBench::Draw()
{
    // Done at every Draw, because windows opened since the last one bring texts with their stored
    // font.
    if (m_Host.font)
        GiveFont(m_UI, m_Host.font());
    return m_Host.render(m_Pixels);
}

// Projects the four world corners and takes their bounding box, so a rotated label gets the
// upright rectangle around it. Without a label or camera the outputs stay untouched; for an empty
// rectangle they are written and the result is still false.
bool WindowBench::LabelRect(const char* label, int& x0, int& y0, int& x1, int& y1) const
{
    NuvraEngine::UI::Text* text = FindLabel(m_UI, label);
    if (text == nullptr || m_UI->GetUICamera() == nullptr)
        return false;
    auto* corners = System::ArrayOf<NuvraEngine::Vector3>::New(4);
    static_cast<NuvraEngine::RectTransform*>(text->get_transform())->GetWorldCorners(corners);
    const auto* camera = static_cast<Nuvra::Camera*>(m_UI->GetUICamera()->GetCachedPtr());
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int32_t i = 0; i < 4; ++i)
    {
        const NuvraEngine::Vector3& c = corners->At(i);
        Vector3f screen;
        camera->WorldToScreenPoint(Vector3f(c.x, c.y, c.z), screen);
        minX = std::min(minX, screen.x);
        minY = std::min(minY, screen.y);
        maxX = std::max(maxX, screen.x);
        maxY = std::max(maxY, screen.y);
    }
    // Rounds outwards to whole pixels, then clips: 10.4 to 50.2 becomes [10, 51). A label wholly
    // left of the screen, -80 to -20, becomes [0, 0) and fails the test below.
    x0 = std::clamp(int(std::floor(minX)), 0, kWidth);
    y0 = std::clamp(int(std::floor(minY)), 0, kHeight);
    x1 = std::clamp(int(std::ceil(maxX)), 0, kWidth);
    y1 = std::clamp(int(std::ceil(maxY)), 0, kHeight);
    return x1 > x0 && y1 > y0;
}

std::vector<FrameFault> WindowBench::CheckFrame(const std::string& window) const
{
    if (m_UI == nullptr)
        return {};
    FrameShot shot;
    shot.pixels = &m_Pixels;
    shot.width = kWidth;
    shot.height = kHeight;
    if (m_UI->GetUICamera() != nullptr)
        shot.camera = static_cast<Nuvra::Camera*>(m_UI->GetUICamera()->GetCachedPtr());
    // The leading :: selects the free function; the plain name would find this class's own
    // overloads.
    return ::CheckFrame(m_UI->get_gameObject(), shot, window);
}

std::vector<FrameFault> WindowBench::CheckFrame(int32_t windowId) const
{
    const std::string name = "window " + std::to_string(windowId);
    WindowBase* window = m_UI != nullptr ? m_UI->GetWindow(windowId) : nullptr;
    if (!NuvraEngine::Object::op_Implicit(window))
    {
        // A missing window, or no UI at all, gives a row with an empty path and a zero rectangle,
        // as an empty list would read as a frame without faults.
        FrameFault fault;
        fault.kind = "not loaded";
        fault.window = name;
        return {fault};
    }
    FrameShot shot;
    shot.pixels = &m_Pixels;
    shot.width = kWidth;
    shot.height = kHeight;
    if (m_UI->GetUICamera() != nullptr)
        shot.camera = static_cast<Nuvra::Camera*>(m_UI->GetUICamera()->GetCachedPtr());
    return ::CheckFrame(window->get_gameObject(), shot, name);
}

// Also -1 when the label exists but its rectangle is empty on the screen. The second FindLabel
// repeats the search that LabelRect has just made with success.
int WindowBench::TextPixelsIn(const char* label) const
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!LabelRect(label, x0, y0, x1, y1))
        return -1;
    const NuvraEngine::Color c = FindLabel(m_UI, label)->get_color();
    // Channels are taken as 0 to 1 and rounded: 0.5 gives 127.5 and so 128. Edge pixels blended
    // with the background beyond Near's tolerance are not counted.
    const uint8_t rgb[3] = {uint8_t(std::lround(c.r * 255)), uint8_t(std::lround(c.g * 255)), uint8_t(std::lround(c.b * 255))};
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += Near(x, y, rgb) ? 1 : 0;
    return count;
}

bool WindowBench::Near(int x, int y, const uint8_t* rgb, int tolerance) const
{
    // Covers a frame not drawn yet as well as points outside it, so the index below stays inside
    // the buffer.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || m_Pixels.size() < size_t(kWidth * kHeight * 4))
        return false;
    // Rows count from the bottom: (2, 1) is byte (1136 + 2) * 4 = 4552. Alpha is not compared.
    const uint8_t* p = &m_Pixels[size_t((y * kWidth + x) * 4)];
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - int(rgb[c])) > tolerance)
            return false;
    return true;
}

// Only an empty buffer is refused, so the host's render must have filled all 1136 * 640 * 4 =
// 2908160 bytes.
bool WindowBench::WritePng(const std::string& path, std::string& error) const
{
    if (m_Pixels.empty())
    {
        error = "no frame drawn";
        return false;
    }
    return WritePngRGBA(path, kWidth, kHeight, m_Pixels.data(), error);
}
