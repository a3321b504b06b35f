/*
 * Turns UIKit touch callbacks into one steady set of touch records per frame, derives an emulated
 * mouse from them and keeps the latest motion sensor values. The callbacks update slots in
 * gTouches through ProcessTouches, stamping each with the current frame number. AdvanceTouches
 * then closes the frame: it settles the phases, copies the occupied slots to the exported array,
 * raises the frame number and frees the finished slots. GetTouch and the mouse emulation read that
 * exported copy, so events arriving later do not disturb them. Accelerometer samples come from
 * another thread, share the frame number and are guarded by a mutex.
 */
#include "host/TouchInput.h"

#include "host/NuvraAppController.h"
#include "host/SensorsAndJoysticks.h"
#include "host/UI/NuvraView.h"
#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/gfx/ScreenManager.h"
#include "platform/ios/UIDevice.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{
// Follows one UITouch from its first event until its end has been exported. The slot's index
// serves as the finger ID, so a touch must stay in its slot for its whole life.
struct TouchSlot
{
    TouchRecord record{};
    // Non-null means the slot is taken. Holding the reference also keeps the object's address from
    // being reused while FindTouchSlot compares addresses.
    std::shared_ptr<UITouch> touch;
    // Frame of the last update. A value below the current frame tells AdvanceTouches that no event
    // came for this touch.
    uint32_t lastFrame = 0;
    float timestamp = 0.0f;
    // An end held back until the next frame, or 0 for none; 0 can mean that because it is the
    // began phase, not a finished one.
    int32_t pendingEndPhase = 0;
};

struct TouchTable
{
    TouchSlot slots[kMaxTouchSlots];
    // One past the highest occupied slot, not the number of touches: with slots 0 and 2 taken it
    // is 3.
    int slotCount = 0;
    // Occupied slots without gaps, as copied by the last AdvanceTouches.
    TouchSlot exported[kMaxTouchSlots];
    int exportedCount = 0;
    // Read by the motion queue's thread as well.
    std::atomic<uint32_t> frame{1};
    std::vector<std::shared_ptr<UIView>> ignoredViews;
    std::vector<std::shared_ptr<UIView>> renderingViewCoordinateViews;
    int previousActiveCount = 0;
    float previousMean[2] = {0.0f, 0.0f};
    bool previousButtonDown[2] = {false, false};
    bool stylusEnabled = false;
};
TouchTable gTouches;

// The mutex covers the samples, the last acceleration, the sample frame and the previous
// timestamp. The motion values are set and read without it, as they are polled on the main thread.
struct SensorStores
{
    Mutex inputMutex;
    std::vector<AccelerationSample> samples;
    float lastAcceleration[3] = {0, 0, 0};
    uint32_t sampleFrame = 0;
    // Negative until the first sample arrives, which therefore gets a time delta of 0.
    double previousSampleTimestamp = -1.0;
    MotionValues motion{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1}};
};
SensorStores gSensors;

void StoreMotionVector(float (&store)[3], float x, float y, float z)
{
    store[0] = x;
    store[1] = y;
    store[2] = z;
}

// Phases are UIKit's numbers: 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled.
bool IsFinishedPhase(int32_t phase)
{
    return phase == 3 || phase == 4;
}

bool ContainsView(const std::vector<std::shared_ptr<UIView>>& views, const UIView* view)
{
    // The null check keeps a touch without a view from counting as a listed one.
    return view != nullptr && std::any_of(views.begin(), views.end(),
                                          [view](const std::shared_ptr<UIView>& kept) { return kept.get() == view; });
}

void RemoveView(std::vector<std::shared_ptr<UIView>>& views, const UIView* view)
{
    views.erase(std::remove_if(views.begin(), views.end(),
                               [view](const std::shared_ptr<UIView>& kept) { return kept.get() == view; }),
                views.end());
}

// Restarts what accumulates within a frame. Position, finger ID, timestamp and the touch itself
// are left alone, since they carry over from frame to frame.
void InitialiseSlot(TouchSlot& slot, int32_t phase)
{
    slot.record.timeDelta = 0.0f;
    slot.record.tapCount = 0;
    slot.record.positionDelta[0] = slot.record.positionDelta[1] = 0.0f;
    slot.record.phase = phase;
    slot.pendingEndPhase = 0;
    slot.record.force = 1.0f;
    slot.record.maximumForce = 1.0f;
    slot.record.altitudeAngle = 0.0f;
    slot.record.azimuthAngle = 0.0f;
}

// The slot following `touch`, or a free one for it; -1 when every slot is taken.
int FindTouchSlot(const UITouch* touch)
{
    TouchTable& t = gTouches;
    for (int j = 0; j < t.slotCount; ++j)
    {
        const TouchSlot& slot = t.slots[j];
        // A touch that already finished in this frame, or whose end is held back, does not match.
        // If the same object is reported again, it gets a new slot and the recorded end survives.
        if (slot.touch.get() == touch && !IsFinishedPhase(slot.pendingEndPhase) &&
            (slot.lastFrame < t.frame || !IsFinishedPhase(slot.record.phase)))
            return j;
    }
    return -1;
}

// A mouse event of the emulated mouse: the input manager's position (top-left origin) and delta,
// the highest tap count among the active touches as its click count.
GUIEventRecord MakeMouseEvent(const Nuvra::InputManager& input, int active, int32_t type, int32_t button)
{
    const ScreenManager* screen = GetScreenManagerPtr();
    const float height = screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
    GUIEventRecord event;
    event.type = type;
    event.button = button;
    event.position[0] = input.mousePosition[0];
    // Flips the y axis: on a screen 1334 high, a mouse y of 1300 becomes 34.
    event.position[1] = height - input.mousePosition[1];
    event.delta[0] = input.mouseDelta[0];
    event.delta[1] = input.mouseDelta[1];
    event.pressure = 1.0f;
    // Starting at 1 gives a release a valid click count even when no touch is active any more.
    event.clickCount = 1;
    for (int i = 0; i < active && i < gTouches.exportedCount; ++i)
        event.clickCount = std::max(event.clickCount, gTouches.exported[i].record.tapCount);
    return event;
}

// One active touch holds button 0, two or more hold button 1 as well. Movement is queued first,
// then a press or release for each button that changed since the previous call.
void QueueMouseEvents(const Nuvra::InputManager& input, int active)
{
    TouchTable& t = gTouches;
    GUIEventManager& queue = GetGUIEventManager();
    const bool down[2] = {active > 0, active > 1};
    const float moved = input.mouseDelta[0] * input.mouseDelta[0] + input.mouseDelta[1] * input.mouseDelta[1] +
                        input.scrollDelta[0] * input.scrollDelta[0] + input.scrollDelta[1] * input.scrollDelta[1];
    // Compares a squared length, so the threshold is a movement of 0.001, with mouse and scroll
    // motion counted together.
    if (moved > 1e-6f)
    {
        int32_t type = GUIEventRecord::kMouseMove;
        int32_t button = 0;
        // A drag needs the button to have been down in the previous call too; on the frame of the
        // press, movement is still a plain move. When both buttons qualify, button 1 wins.
        if (down[0] && t.previousButtonDown[0])
            type = GUIEventRecord::kMouseDrag;
        if (down[1] && t.previousButtonDown[1])
        {
            type = GUIEventRecord::kMouseDrag;
            button = 1;
        }
        queue.QueueEvent(MakeMouseEvent(input, active, type, button));
    }
    for (int button = 0; button < 2; ++button)
    {
        if (down[button] == t.previousButtonDown[button])
            continue;
        queue.QueueEvent(MakeMouseEvent(input, active, down[button] ? GUIEventRecord::kMouseDown : GUIEventRecord::kMouseUp,
                                        button));
        if (!down[button])
        {
            // Moves the GUI's pointer off the screen.
            GUIEventRecord away;
            away.type = GUIEventRecord::kMouseUp;
            away.position[0] = away.position[1] = 3.4028235e38f;
            queue.QueueEvent(away);
        }
    }
    // Stored last, because both the drag test and the change test above compare against the
    // previous state.
    t.previousButtonDown[0] = down[0];
    t.previousButtonDown[1] = down[1];
}

void EmulateMouse()
{
    TouchTable& t = gTouches;
    Nuvra::InputManager* input = Nuvra::GetInputManagerPtr();
    if (input == nullptr)
        return;
    int active = 0;
    // Finished touches are still exported for one frame but no longer hold a button, so the
    // release happens in the frame that reports the end.
    for (int i = 0; i < t.exportedCount; ++i)
    {
        if (t.exported[i].touch != nullptr && !IsFinishedPhase(t.exported[i].record.phase))
            ++active;
    }
    // This setting governs just the button keys; the mouse position and the GUI events below
    // follow the touches either way.
    if (input->GetTouchesEmulateMouse())
    {
        // Going from two active touches to one keeps key 0 pressed, releases key 1 and leaves key
        // 2 untouched, as it was not pressed before.
        for (int button = 0; button < 3; ++button)
        {
            if (button < active)
                input->SetKeyState(Nuvra::InputManager::kFirstMouseButtonKey + button, true);
            else if (button < t.previousActiveCount)
                input->SetKeyState(Nuvra::InputManager::kFirstMouseButtonKey + button, false);
        }
    }
    t.previousActiveCount = active;
    // The mouse sits at the average of the exported touches, including those that finish in this
    // frame. Without touches the position stays where it was, and no division by zero can occur.
    if (t.exportedCount > 0)
    {
        float mean[2] = {0.0f, 0.0f};
        for (int i = 0; i < t.exportedCount; ++i)
        {
            mean[0] += t.exported[i].record.position[0];
            mean[1] += t.exported[i].record.position[1];
        }
        mean[0] /= static_cast<float>(t.exportedCount);
        mean[1] /= static_cast<float>(t.exportedCount);
        input->mousePosition[0] = mean[0];
        input->mousePosition[1] = mean[1];
        // This is the movement of the average, so a new finger shifts it too: a touch at x 100
        // joined by one at x 300 moves the mouse from 100 to 200.
        input->mouseDelta[0] = mean[0] - t.previousMean[0];
        input->mouseDelta[1] = mean[1] - t.previousMean[1];
        input->scrollDelta[0] = input->scrollDelta[1] = 0.0f;
        t.previousMean[0] = mean[0];
        t.previousMean[1] = mean[1];
    }
    QueueMouseEvents(*input, active);
}
} // namespace

// Scales a point in the view to screen pixels and flips y to a bottom-left origin. With a view of
// 375 by 667 and a screen of 750 by 1334, the point (100, 100) becomes (200, 1134). An empty view
// or a missing screen manager gives 0.
void ViewPointToScreen(const UIView& view, float x, float y, float& screenX, float& screenY)
{
    const ScreenManager* screen = GetScreenManagerPtr();
    const float width = screen != nullptr ? static_cast<float>(screen->GetWidth()) : 0.0f;
    const float height = screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
    const CGRect bounds = view.bounds();
    screenX = bounds.width > 0 ? width * x / static_cast<float>(bounds.width) : 0.0f;
    screenY = bounds.height > 0 ? height * (1.0f - y / static_cast<float>(bounds.height)) : 0.0f;
}

void ProcessTouches(const UITouchSet& changedTouches, const UITouchSet& allTouches)
{
    TouchTable& t = gTouches;
    const uint32_t frame = t.frame;
    for (const std::shared_ptr<UITouch>& touch : changedTouches)
    {
        if (touch == nullptr || ContainsView(t.ignoredViews, touch->view.get()))
            continue;
        int j = FindTouchSlot(touch.get());
        if (j < 0)
        {
            // Searches the whole table rather than stopping at slotCount, taking the lowest gap
            // first and growing the used range when there is none.
            for (int free = 0; free < kMaxTouchSlots && j < 0; ++free)
            {
                if (t.slots[free].touch == nullptr)
                    j = free;
            }
            if (j < 0)
            {
                NUVRA_ERROR_MSG("Out of free touches!");
                continue;
            }
            t.slots[j].touch = touch;
            // The loops over the slots stop at slotCount, so a new slot beyond it must raise it to
            // be seen.
            t.slotCount = std::max(t.slotCount, j + 1);
        }
        TouchSlot& slot = t.slots[j];
        // The first event of a frame restarts the deltas and sets the phase. Later events in that
        // frame add to the deltas, and change the phase just from stationary to moved or to a
        // finished one, so a touch that begins and moves in one frame still reads as began.
        const int32_t phase = touch->phase;
        if (phase == 0)
        {
            slot.timestamp = static_cast<float>(touch->timestamp);
            InitialiseSlot(slot, 0);
        }
        else if (slot.lastFrame < frame)
            InitialiseSlot(slot, phase);
        else if (phase == 1 && slot.record.phase == 2)
            slot.record.phase = 1;
        else if (IsFinishedPhase(phase))
        {
            // A tap that begins and ends within frame 5 is exported as began in frame 5, with its
            // end kept aside. AdvanceTouches turns it into ended in frame 6, so the engine sees
            // both phases.
            if (slot.record.phase != 0)
                slot.record.phase = phase;
            else
                slot.pendingEndPhase = phase;
        }

        // Touches on views listed for rendering-view coordinates are measured in the app's main
        // view instead of their own, when that view exists.
        const UIView* reference = touch->view.get();
        if (ContainsView(t.renderingViewCoordinateViews, reference) && GetAppNuvraView() != nullptr)
            reference = GetAppNuvraView();
        const CGPoint location = touch->locationInView(reference);
        const CGPoint previous = touch->previousLocationInView(reference);
        float x = static_cast<float>(location.x);
        float y = static_cast<float>(location.y);
        float px = static_cast<float>(previous.x);
        float py = static_cast<float>(previous.y);
        float previousX = px;
        float previousY = py;
        if (reference != nullptr)
        {
            ViewPointToScreen(*reference, x, y, slot.record.position[0], slot.record.position[1]);
            ViewPointToScreen(*reference, px, py, previousX, previousY);
        }
        slot.record.rawPosition[0] = x;
        slot.record.rawPosition[1] = y;
        // Sums the steps of several events in one frame: a touch going from x 10 to 14 and then to
        // 19 ends with a delta of 9.
        slot.record.positionDelta[0] += slot.record.position[0] - previousX;
        slot.record.positionDelta[1] += slot.record.position[1] - previousY;
        // UIKit has the touch radius from iOS 8 and the touch type from iOS 9; on older systems
        // these fields keep their earlier contents.
        if (gSystemVersion80OrLater)
        {
            slot.record.radius = static_cast<float>(touch->majorRadius);
            slot.record.radiusTolerance = static_cast<float>(touch->majorRadiusTolerance);
        }
        if (gSystemVersion90OrLater)
            slot.record.type = touch->type;
        slot.record.tapCount = touch->tapCount;
        const float timestamp = static_cast<float>(touch->timestamp);
        // The clamp keeps a timestamp that runs backwards from shrinking the sum.
        slot.record.timeDelta += std::max(0.0f, timestamp - slot.timestamp);
        slot.timestamp = timestamp;
        // Marks the touch as updated, so AdvanceTouches does not turn it stationary in this frame.
        slot.lastFrame = frame;
        // Force touch needs a trait collection that reports it; no view has one headless, so
        // force and maximum force keep 1.0.
        slot.record.timeDelta = std::max(0.0f, slot.record.timeDelta);
        slot.timestamp = std::max(0.0f, slot.timestamp);
    }
    // The event lists every touch the system still knows. A followed touch absent from it would
    // get no end event and block its slot, so it is cancelled here and freed by the next
    // AdvanceTouches.
    for (int j = 0; j < t.slotCount; ++j)
    {
        TouchSlot& slot = t.slots[j];
        if (slot.touch == nullptr || IsFinishedPhase(slot.record.phase) || IsFinishedPhase(slot.pendingEndPhase))
            continue;
        if (std::find(allTouches.begin(), allTouches.end(), slot.touch) == allTouches.end())
        {
            slot.record.phase = 4;
            NUVRA_ERROR_MSG("Stale touch detected!");
        }
    }
}

// The four callbacks share one path, because the phase is read from each touch and not from the
// callback that delivered it.
void TouchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    ProcessTouches(touches, event.allTouches);
}

void TouchesMoved(const UITouchSet& touches, const UIEvent& event)
{
    ProcessTouches(touches, event.allTouches);
}

void TouchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    ProcessTouches(touches, event.allTouches);
}

void TouchesCancelled(const UITouchSet& touches, const UIEvent& event)
{
    ProcessTouches(touches, event.allTouches);
}

void AdvanceTouches()
{
    TouchTable& t = gTouches;
    const uint32_t frame = t.frame;
    const int count = t.slotCount;
    if (count == 0)
    {
        t.exportedCount = 0;
        // The number rises even without touches, since accelerometer samples are grouped by it.
        ++t.frame;
    }
    else
    {
        for (int j = 0; j < count; ++j)
        {
            TouchSlot& slot = t.slots[j];
            // Delivers the ends held back in an earlier frame. This must come before the
            // stationary pass, which would stamp the slot with the current frame and so postpone
            // the end again on each frame.
            if (slot.lastFrame < frame && slot.touch != nullptr && !IsFinishedPhase(slot.record.phase) &&
                IsFinishedPhase(slot.pendingEndPhase))
            {
                slot.record.phase = slot.pendingEndPhase;
                slot.pendingEndPhase = 0;
                slot.record.positionDelta[0] = slot.record.positionDelta[1] = 0.0f;
                slot.lastFrame = frame;
            }
        }
        for (int j = 0; j < count; ++j)
        {
            TouchSlot& slot = t.slots[j];
            // An unfinished touch without an event in this frame is resting, so its movement is
            // cleared. Ends delivered above are skipped, as they now carry this frame's number.
            if (slot.lastFrame < frame && slot.touch != nullptr && !IsFinishedPhase(slot.record.phase))
            {
                slot.record.phase = 2;
                slot.record.positionDelta[0] = slot.record.positionDelta[1] = 0.0f;
                slot.lastFrame = frame;
            }
        }
        // Closes the gaps: slots 0 and 2 become entries 0 and 1, while their finger IDs stay 0 and
        // 2.
        int exported = 0;
        for (int j = 0; j < count; ++j)
        {
            if (t.slots[j].touch != nullptr)
                t.exported[exported++] = t.slots[j];
        }
        // Drops the references in leftover entries, so finished touches are not kept alive by
        // them.
        for (int i = exported; i < t.exportedCount; ++i)
            t.exported[i].touch.reset();
        t.exportedCount = exported;
        ++t.frame;
        // Freed after the copy, so a finished phase is exported for one frame and then disappears.
        for (int j = 0; j < count; ++j)
        {
            if (t.slots[j].touch == nullptr || IsFinishedPhase(t.slots[j].record.phase))
                t.slots[j].touch.reset();
        }
    }
    int highest = -1;
    for (int j = 0; j < t.slotCount; ++j)
    {
        if (t.slots[j].touch != nullptr)
            highest = j;
    }
    // Shrinks the range past trailing free slots. If slots 0 and 2 were taken and 2 is freed, it
    // becomes 1; a gap in the middle stays inside the range.
    t.slotCount = highest + 1;
    // Must follow the export, as it reads the exported touches.
    EmulateMouse();
    PollJoysticks();
}

// Empties the slots and assigns the finger IDs. The view lists, the frame number and the previous
// active count stay, so the next mouse emulation still sees which buttons to release.
void ResetTouchTable()
{
    TouchTable& t = gTouches;
    t.slotCount = 0;
    t.exportedCount = 0;
    for (int j = 0; j < kMaxTouchSlots; ++j)
    {
        TouchSlot& slot = t.slots[j];
        slot.record.fingerId = j;
        slot.touch.reset();
        slot.lastFrame = 0;
        slot.record.phase = 4;
        slot.pendingEndPhase = 0;
        t.exported[j].touch.reset();
    }
}

void InitTouchInput()
{
    // Begins above the 0 that the reset gives each slot, so a slot's first event counts as the
    // first of its frame and initialises it.
    gTouches.frame = 1;
    ResetTouchTable();
    ClearAccelerationSamples();
}

void ResetAllInput()
{
    ResetTouchTable();
    ClearAccelerationSamples();
    UIDevice& device = UIDevice::currentDevice();
    if (device.isGeneratingDeviceOrientationNotifications())
        device.endGeneratingDeviceOrientationNotifications();
}

// Mode 0 ignores the view's touches and mode 1 reads them in rendering-view coordinates; another
// value restores the default handling. Clearing first keeps a view in at most one list, and there
// once.
void SetViewTouchProcessing(const std::shared_ptr<UIView>& view, int mode)
{
    ClearViewTouchProcessing(view);
    if (view == nullptr)
        return;
    if (mode == 1)
        gTouches.renderingViewCoordinateViews.push_back(view);
    else if (mode == 0)
        gTouches.ignoredViews.push_back(view);
}

void ClearViewTouchProcessing(const std::shared_ptr<UIView>& view)
{
    RemoveView(gTouches.ignoredViews, view.get());
    RemoveView(gTouches.renderingViewCoordinateViews, view.get());
}

int GetViewTouchProcessing(const UIView* view)
{
    for (const auto& entry : gTouches.renderingViewCoordinateViews)
        if (entry.get() == view)
            return 1;
    for (const auto& entry : gTouches.ignoredViews)
        if (entry.get() == view)
            return 0;
    return -1;
}

uint32_t GetTouchCount()
{
    return static_cast<uint32_t>(gTouches.exportedCount);
}

// The index counts exported entries and is not a finger ID. When it is out of range the
// destination is left unchanged.
bool GetTouch(uint32_t index, TouchRecord& destination)
{
    if (index >= static_cast<uint32_t>(gTouches.exportedCount))
        return false;
    destination = gTouches.exported[index].record;
    return true;
}

bool IsMousePresent()
{
    return false;
}

uint32_t GetTouchFrame()
{
    return gTouches.frame;
}

void SetStylusTouchEnabled(bool enabled)
{
    gTouches.stylusEnabled = enabled;
}

bool IsStylusTouchEnabled()
{
    return gTouches.stylusEnabled;
}

void AddAccelerationSample(float x, float y, float z, double timestamp)
{
    Mutex::AutoLock lock(gSensors.inputMutex);
    // The first sample of a new frame discards the older ones. Until it arrives, the earlier
    // samples stay readable.
    if (gSensors.sampleFrame != gTouches.frame)
    {
        gSensors.samples.clear();
        gSensors.lastAcceleration[0] = gSensors.lastAcceleration[1] = gSensors.lastAcceleration[2] = 0.0f;
    }
    const float delta = gSensors.previousSampleTimestamp > 0
                            ? static_cast<float>(timestamp - gSensors.previousSampleTimestamp)
                            : 0.0f;
    // When the list is full the sample is left out of it, but the last acceleration and the
    // timestamp below still advance.
    if (gSensors.samples.size() < static_cast<size_t>(kMaxAccelerationSamples))
        gSensors.samples.push_back({x, y, z, delta});
    gSensors.lastAcceleration[0] = x;
    gSensors.lastAcceleration[1] = y;
    gSensors.lastAcceleration[2] = z;
    gSensors.previousSampleTimestamp = timestamp;
    gSensors.sampleFrame = gTouches.frame.load();
}

// Keeps the previous timestamp, so the next sample's delta spans the time since the last one
// received.
void ClearAccelerationSamples()
{
    Mutex::AutoLock lock(gSensors.inputMutex);
    gSensors.samples.clear();
    gSensors.lastAcceleration[0] = gSensors.lastAcceleration[1] = gSensors.lastAcceleration[2] = 0.0f;
}

void QueueAccelerometerSample(float x, float y, float z, double timestamp)
{
    AddAccelerationSample(x, y, z, timestamp);
}

void SetGyroRotationRate(float x, float y, float z)
{
    StoreMotionVector(gSensors.motion.rotationRate, x, y, z);
}

void SetGyroRotationRateUnbiased(float x, float y, float z)
{
    StoreMotionVector(gSensors.motion.rotationRateUnbiased, x, y, z);
}

void SetGyroUserAcceleration(float x, float y, float z)
{
    StoreMotionVector(gSensors.motion.userAcceleration, x, y, z);
}

void SetGyroGravity(float x, float y, float z)
{
    StoreMotionVector(gSensors.motion.gravity, x, y, z);
}

void SetGyroAttitude(float x, float y, float z, float w)
{
    gSensors.motion.attitude[0] = x;
    gSensors.motion.attitude[1] = y;
    gSensors.motion.attitude[2] = z;
    gSensors.motion.attitude[3] = w;
}

MotionValues GetMotionValues()
{
    return gSensors.motion;
}

int GetAccelerationSampleCount()
{
    Mutex::AutoLock lock(gSensors.inputMutex);
    return static_cast<int>(gSensors.samples.size());
}

AccelerationSample GetAccelerationSample(int index)
{
    Mutex::AutoLock lock(gSensors.inputMutex);
    // The motion queue may replace the list between a caller's count and this read, so the range
    // is checked again under the lock; an index outside it yields zeros.
    return index >= 0 && index < static_cast<int>(gSensors.samples.size()) ? gSensors.samples[index]
                                                                            : AccelerationSample{0, 0, 0, 0};
}

void GetLastAcceleration(float& x, float& y, float& z)
{
    Mutex::AutoLock lock(gSensors.inputMutex);
    x = gSensors.lastAcceleration[0];
    y = gSensors.lastAcceleration[1];
    z = gSensors.lastAcceleration[2];
}
