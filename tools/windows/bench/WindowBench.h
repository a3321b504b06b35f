// WindowBench: opens game windows on fixture data, taps them and draws them at 1136 x 640, for
// the tests of the game's windows. It runs inside a host that has started the engine (the
// caller's test host: the managers, the OpenGL ES device and its frame, the bundle loads) and
// adds what a window needs: the window layouts' bundle shipped to the UI manager's loads, the
// fixture text rows written by the table writer into a table folder of its own and loaded into
// the data manager (the game's texts read from it), the UI manager's root on the host's screen,
// the hub's window reports ("window <id> shown" / "hidden"), the loopback game server with the
// network client connected to it, and a touch screen: a key window of the screen's size whose
// touches reach the engine's touch table as scripted touches do, read by the UI manager's touch
// input module. Frames(n) steps n frames: the host's frame (clock, delayed calls and routines,
// loads), the touch table, the network client's frame step, the behaviours' update and late
// update passes, and the canvases' pass before drawing (the raycasts of the next taps need the
// graphics' depths it gives). The requests the client sent are read from the server and decoded
// by the game's record codec. ExpectTextIn finds the pixels of a label's text colour inside its rectangle on
// the last drawn frame; WritePng writes that frame. Window points have their origin at the top
// left, frame pixels at the bottom left. One bench at a time; main thread.
#pragma once

#include "platform/runtime/ClassOf.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/windows/bench/FrameCheck.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class UIMgr;
class UIView;
namespace Nuvra
{
class InputManager;
}
class UIWindow;
namespace NuvraEngine
{
class Font;
class GameObject;
}

struct WindowBenchHost
{
    // One frame of the host: its clock, delayed calls and routines, and its bundle loads.
    std::function<void()> frame;
    // Serves the bundle to the window loads (the shipped-bundle loads).
    std::function<void(const std::vector<uint8_t>& bundle, const char* tag)> ship;
    // The UI manager's camera draws into the host's frame from now on.
    std::function<void(UIMgr* ui)> drawWith;
    // Draws one frame and reads it back into rgba (rows bottom-up); false when it failed.
    std::function<bool(std::vector<uint8_t>& rgba)> render;
    // The font the windows' texts draw in (null: the stored one).
    std::function<NuvraEngine::Font*()> font;
};

struct WindowBenchFixtures
{
    std::vector<WindowLayout> layouts;
    std::vector<UISpriteSpec> sprites;
    std::vector<std::pair<uint32_t, std::u16string>> texts;
    // Ready prefabs of windows a layout table does not describe, shipped in the same bundle.
    std::vector<UIPrefabSpec> prefabs = {};
};

class WindowBench
{
public:
    static constexpr int kWidth = 1136;
    static constexpr int kHeight = 640;

    explicit WindowBench(WindowBenchHost host);
    ~WindowBench();
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;

    // The bench's own layouts, sprites and text rows.
    static WindowBenchFixtures OwnFixtures();

    // Ships the layouts, writes and loads the tables, builds the UI root, starts the server and
    // connects the client; false with error when a step fails.
    bool Start(const WindowBenchFixtures& fixtures, std::string& error);
    // As Start, with the fixtures' layouts already written into `bundle` (the same layouts give the
    // same bytes: a program that starts benches of one table writes it once).
    bool Start(const WindowBenchFixtures& fixtures, const std::vector<uint8_t>& bundle, std::string& error);

    // Opens the window (UIMgr::OpenWindow, the arguments null when none) and steps frames until it
    // is loaded and visible (at most `frames` once its prefab has loaded); false when it did not
    // show.
    bool Open(int32_t id, const std::vector<int32_t>& args = {}, int frames = 600);
    // A finger down and up at a window point, a frame apart.
    void Tap(float x, float y);
    // A finger down at `from`, moved in `steps` frames to `to`, and up there.
    void Drag(float fromX, float fromY, float toX, float toY, int steps);
    // The same drag with the finger kept down at its end, and the finger lifted there.
    void Hold(float fromX, float fromY, float toX, float toY, int steps);
    void Lift(float x, float y);
    void Frames(int n);
    // Steps frames until `done` holds: for what comes from the loopback world's thread or runs by
    // the clock. At least `frames` frames are stepped while it does not hold, then a frame every
    // millisecond until it does or 30 s have passed (a frame steps in microseconds, and a loaded
    // machine can keep the world's thread off its processor for many of them). True when `done`
    // holds at the end.
    bool FramesUntil(const std::function<bool()>& done, int frames = 600);

    // The hub's window reports since Start, in order.
    const std::vector<std::string>& Reports() const { return m_Reports; }
    // The frames the client sent since the last call, read from the server.
    std::vector<LoopbackGameServer::ReceivedFrame> Requests();
    LoopbackGameServer& Server() { return m_Server; }
    // A request's body read by the game's record codec into a record of the class (variable
    // points to the value, or to the reference of a class record); false when bytes are left
    // after the record (a body short of it reads as the codec reads one: zeros past its end).
    static bool DecodeRecord(const LoopbackGameServer::ReceivedFrame& frame, void* variable, Runtime::Class* klass);
    template <class T>
    static bool Decode(const LoopbackGameServer::ReceivedFrame& frame, T& record)
    {
        return DecodeRecord(frame, &record, Runtime::ClassOf<T>());
    }
    UIMgr* GetUI() const { return m_UI; }

    // Draws a frame; false when the host could not.
    bool Draw();
    // The frame-pixel rectangle [x0, x1) x [y0, y1) of the named label (the first text of that
    // object name under the UI root, active; a path "Card2/Button0/Label" names its parents
    // too); false when there is none.
    bool LabelRect(const char* label, int& x0, int& y0, int& x1, int& y1) const;
    // How many pixels inside the label's rectangle are of its text's colour (within 2 a channel)
    // on the last drawn frame; -1 when there is no such label.
    int TextPixelsIn(const char* label) const;
    // True when the label's rectangle holds at least `minimum` pixels of its text's colour.
    bool ExpectTextIn(const char* label, int minimum = 12) const { return TextPixelsIn(label) >= minimum; }
    // Each channel of the frame pixel within `tolerance` of rgb.
    bool Near(int x, int y, const uint8_t* rgb, int tolerance = 2) const;
    const std::vector<uint8_t>& Pixels() const { return m_Pixels; }
    // What the frame check finds on the last drawn frame over the UI root (FrameCheck.h), its rows
    // naming `window`.
    std::vector<FrameFault> CheckFrame(const std::string& window) const;
    // The same over the window of the id alone, its rows naming "window <id>": what other windows
    // draw over it (a dialog over the window it was asked from) is their stacking, not its fault.
    // A window the UI manager does not hold gives one row "not loaded".
    std::vector<FrameFault> CheckFrame(int32_t windowId) const;
    // Writes the last drawn frame as a PNG file; false with error when it cannot.
    bool WritePng(const std::string& path, std::string& error) const;

    static void RecordReport(int32_t id, int32_t kind);

private:
    void Touch(int phase, float x, float y);

    WindowBenchHost m_Host;
    UIMgr* m_UI = nullptr;
    NuvraEngine::GameObject* m_Root = nullptr;
    LoopbackGameServer m_Server;
    std::shared_ptr<UIWindow> m_Window;
    std::shared_ptr<UIView> m_Screen;
    std::string m_TableFolder;
    std::vector<std::string> m_Reports;
    std::vector<uint8_t> m_Pixels;
    // The input manager the bench put in the context when there was none.
    std::unique_ptr<Nuvra::InputManager> m_Input;
    bool m_Connected = false;
};
