/*
 * Owns the configured axes and the raw key, mouse and joystick state, and answers queries by axis
 * name or key code. Within a frame, state comes in first through calls such as SetKeyState and
 * SetJoystickAxisValue, ProcessFrameInput then advances the axes from it, and EndFrame drops what
 * belongs to that frame alone; an earlier EndFrame would lose presses and mouse movement. The key
 * name tables used for axis set-up and storage are a separate global, built on demand and freed by
 * CleanupClass.
 */
#include "engine/core/Objects/InputManager.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/core/Utilities/HashFNV1a.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace Nuvra
{
namespace
{
struct KeyNames
{
    // Indexed by key code; an empty entry means the code has no name. The codes map is the reverse
    // lookup and is derived from this array.
    std::string names[InputManager::kKeyCount];
    std::map<std::string, int32_t> codes;
};
KeyNames* gKeyNames = nullptr;

// Names go in as runs of consecutive codes, so a string's place in its list fixes its code: pad[7]
// is 266 + 7 = 273. Inserting a string in the middle would shift the codes of those after it.
void BuildKeyNames(KeyNames& k)
{
    const auto set = [&](int code, const std::string& name) { k.names[code] = name; };
    const char* low[] = {"backspace", "tab", "clear", "return", "pause", "escape", "space"};
    const int lowCodes[] = {8, 9, 12, 13, 19, 27, 32};
    for (int i = 0; i < 7; ++i)
        set(lowCodes[i], low[i]);
    for (int c = 33; c <= 64; ++c)
        if (c != 37)
            set(c, std::string(1, char(c)));
    for (int c = 91; c <= 96; ++c)
        set(c, std::string(1, char(c)));
    for (int c = 97; c <= 122; ++c)
        set(c, std::string(1, char(c)));
    set(127, "delete");
    for (int i = 0; i <= 95; ++i)
        set(160 + i, "world " + std::to_string(i));
    for (int i = 0; i <= 9; ++i)
        set(256 + i, "[" + std::to_string(i) + "]");
    const char* pad[] = {"[.]", "[/]", "[*]", "[-]", "[+]", "enter", "equals",
                         "up", "down", "right", "left", "insert", "home", "end", "page up", "page down"};
    for (int i = 0; i < 16; ++i)
        set(266 + i, pad[i]);
    for (int i = 1; i <= 15; ++i)
        set(281 + i, "f" + std::to_string(i));
    const char* mods[] = {"numlock", "caps lock", "scroll lock", "right shift", "left shift", "right ctrl",
                          "left ctrl", "right alt", "left alt", "right cmd", "left cmd", "left super",
                          "right super", "alt gr", "compose", "help", "print screen", "sys req", "break",
                          "menu", "power", "euro", "undo"};
    for (int i = 0; i < 23; ++i)
        set(300 + i, mods[i]);
    for (int i = 0; i <= 6; ++i)
        set(323 + i, "mouse " + std::to_string(i));
    for (int b = 0; b < 20; ++b)
        set(330 + b, "joystick button " + std::to_string(b));
    // Joystick n owns the 20 codes from 350 + 20 * (n - 1), so button 3 of joystick 2 is 350 + 20
    // + 3 = 373.
    for (int n = 1; n <= 11; ++n)
        for (int b = 0; b < 20; ++b)
            set(350 + 20 * (n - 1) + b, "joystick " + std::to_string(n) + " button " + std::to_string(b));
    // Runs last because it needs the finished array. If a name occurred twice, emplace would keep
    // the lowest code.
    for (int c = 0; c < InputManager::kKeyCount; ++c)
        if (!k.names[c].empty())
            k.codes.emplace(k.names[c], c);
}

const KeyNames& Names()
{
    // Building here lets a name be looked up before InitializeClass has run.
    InitializeKeyNameMap();
    return *gKeyNames;
}

bool IsKeyCode(int32_t code)
{
    return code >= 0 && code < InputManager::kKeyCount;
}

struct AxisSpec
{
    const char* name;
    int kind; // 0 key axis, 1 button, 2 mouse, 3 joystick
    const char* positive;
    const char* negative;
    const char* altPositive;
    const char* altNegative;
    // Matters to mouse and joystick axes only; the key path of InputAxis::Update does not read it.
    int axis;
    bool invert;
};

// A name may occur more than once: lookups consider each entry that carries it, so the key and
// joystick versions of Horizontal act as one axis.
constexpr AxisSpec kDefaultAxes[] = {
    {"Horizontal", 0, "right", "left", "d", "a", 0, false},
    {"Vertical", 0, "up", "down", "w", "s", 0, false},
    {"Fire1", 1, "left ctrl", "", "mouse 0", "", 0, false},
    {"Fire2", 1, "left alt", "", "mouse 1", "", 0, false},
    {"Fire3", 1, "left shift", "", "mouse 2", "", 0, false},
    {"Jump", 1, "space", "", "", "", 0, false},
    {"Mouse X", 2, "", "", "", "", 0, false},
    {"Mouse Y", 2, "", "", "", "", 1, false},
    {"Mouse ScrollWheel", 2, "", "", "", "", 2, false},
    {"Horizontal", 3, "", "", "", "", 0, false},
    {"Vertical", 3, "", "", "", "", 1, true},
    {"Fire1", 1, "joystick button 0", "", "", "", 0, false},
    {"Fire2", 1, "joystick button 1", "", "", "", 0, false},
    {"Fire3", 1, "joystick button 2", "", "", "", 0, false},
    {"Jump", 1, "joystick button 3", "", "", "", 0, false},
};
constexpr AxisSpec kUIAxes[] = {
    {"Submit", 1, "return", "", "joystick button 0", "", 0, false},
    {"Submit", 1, "enter", "", "space", "", 0, false},
    {"Cancel", 1, "escape", "", "joystick button 1", "", 0, false},
};

InputAxis MakeAxis(const AxisSpec& s)
{
    InputAxis a(s.name);
    a.positiveKey = KeyCodeForName(EngineString(s.positive));
    a.negativeKey = KeyCodeForName(EngineString(s.negative));
    a.altPositiveKey = KeyCodeForName(EngineString(s.altPositive));
    a.altNegativeKey = KeyCodeForName(EngineString(s.altNegative));
    a.axis = s.axis;
    a.invert = s.invert;
    // Kinds 0 and 1 are both key axes and differ in speed and snap. At 0.02 s a frame, sensitivity
    // 3 adds 0.06 and needs 17 frames to reach 1, while 1000 adds 20 and is clamped to 1 at once.
    // The joystick number stays 0, so joystick axes read the combined row.
    switch (s.kind)
    {
    case 0: a.type = 0; a.gravity = 3.0f; a.sensitivity = 3.0f; a.snap = true; a.dead = 0.001f; break;
    case 1: a.type = 0; a.gravity = 1000.0f; a.sensitivity = 1000.0f; a.snap = false; a.dead = 0.001f; break;
    case 2: a.type = 1; a.dead = 0.0f; a.sensitivity = 0.1f; break;
    default: a.type = 2; a.gravity = 0.0f; a.dead = 0.19f; a.sensitivity = 1.0f; a.snap = false; break;
    }
    return a;
}
} // namespace

void InitializeKeyNameMap()
{
    if (gKeyNames != nullptr)
        return;
    gKeyNames = new KeyNames;
    BuildKeyNames(*gKeyNames);
}

void CleanupKeyNameMap()
{
    delete gKeyNames;
    // With the pointer null again, a second cleanup does nothing and a later lookup rebuilds the
    // tables.
    gKeyNames = nullptr;
}

int32_t KeyCodeForName(const EngineString& name)
{
    // Callers cannot tell a missing name from an unknown one, as both give 0.
    if (name.empty())
        return 0;
    const KeyNames& k = Names();
    const auto it = k.codes.find(std::string(name.data(), name.size()));
    return it == k.codes.end() ? 0 : it->second;
}

EngineString KeyNameForCode(int32_t code)
{
    if (!IsKeyCode(code))
        return EngineString();
    return EngineString(Names().names[code].c_str());
}

InputManager::InputManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    MakeDefaultAxes(m_Axes);
}

InputManager::~InputManager() = default;

void InputManager::MakeDefaultAxes(AxisList& axes)
{
    for (const AxisSpec& spec : kDefaultAxes)
        axes.push_back(MakeAxis(spec));
    AppendUIAxes(axes);
}

void InputManager::AppendUIAxes(AxisList& axes)
{
    for (const AxisSpec& spec : kUIAxes)
        axes.push_back(MakeAxis(spec));
}

void InputManager::Reset()
{
    GlobalGameManager::Reset();
    // MakeDefaultAxes only appends, so without this clear each Reset would add another 15 + 3 = 18
    // axes.
    m_Axes.clear();
    compositionString.clear();
    MakeDefaultAxes(m_Axes);
}

void InputManager::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    ResetInputState();
}

void InputManager::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    if (transfer.IsRemapping())
    {
        // The axes hold no object references: the pass only refreshes the name hashes.
        for (InputAxis& axis : m_Axes)
            axis.SetName(axis.GetName());
        return;
    }
    transfer.SetVersion(kTransferVersion);
    TransferSequence(transfer, "m_Axes", "vector", "InputAxis", m_Axes,
                     [](Transfer& t, InputAxis& axis) {
                         t.SetVersion(3);
                         axis.TransferFields(t);
                     },
                     0x800);
    // Data stored at version 1 or below gets the UI axes added. This must follow the sequence
    // read, which fills the list, and must not apply to later versions, whose stored list would
    // then gain a second set.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
        AppendUIAxes(m_Axes);
}

const InputAxis* InputManager::FindLargest(const EngineString& name, bool raw, float& result) const
{
    const uint32_t hash = HashStringFNV1a(name.c_str());
    const InputAxis* best = nullptr;
    result = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        if (!axis.HasName(name, hash))
            continue;
        // Raw mode changes the answer for key axes only; mouse and joystick axes report their
        // processed value either way.
        const float v = raw && axis.type == InputAxis::kKeyOrMouseButton ? axis.rawValue : axis.value;
        // Compares by size but keeps the sign: 0.3 from keys and -0.8 from a joystick give -0.8.
        // The null test lets a match at 0 count as found, and on a tie the earlier axis stays.
        if (best == nullptr || std::fabs(v) > std::fabs(result))
        {
            best = &axis;
            result = v;
        }
    }
    return best;
}

float InputManager::GetAxis(const EngineString& name) const
{
    float result;
    FindLargest(name, false, result);
    return result;
}

float InputManager::GetAxisRaw(const EngineString& name) const
{
    float result;
    FindLargest(name, true, result);
    return result;
}

bool InputManager::GetButtonDown(const EngineString& name) const
{
    const uint32_t hash = HashStringFNV1a(name.c_str());
    for (const InputAxis& axis : m_Axes)
    {
        // Mouse and joystick axes never act as buttons here. For a key axis, the negative keys
        // count as well as the positive ones.
        if (axis.type != InputAxis::kKeyOrMouseButton || !axis.HasName(name, hash))
            continue;
        if (GetKeyDown(axis.positiveKey) || GetKeyDown(axis.negativeKey) || GetKeyDown(axis.altPositiveKey) ||
            GetKeyDown(axis.altNegativeKey))
            return true;
    }
    return false;
}

bool InputManager::GetKey(int32_t code) const
{
    // The pressed set is included so that a key pressed and released within one frame still reads
    // as held for that frame.
    return IsKeyCode(code) && (m_KeysHeld.test(size_t(code)) || m_KeysPressed.test(size_t(code)));
}

bool InputManager::GetKeyDown(int32_t code) const
{
    return IsKeyCode(code) && m_KeysPressed.test(size_t(code));
}

bool InputManager::GetKeyUp(int32_t code) const
{
    return IsKeyCode(code) && m_KeysReleased.test(size_t(code));
}

void InputManager::SetKeyState(int32_t code, bool down)
{
    if (!IsKeyCode(code))
        return;
    const size_t bit = size_t(code);
    if (down)
    {
        // Only a change of state records a press, so repeated down events for a held key do not
        // trigger GetKeyDown again. Releases below follow the same rule.
        if (!m_KeysHeld.test(bit))
            m_KeysPressed.set(bit);
        m_KeysHeld.set(bit);
    }
    else
    {
        if (m_KeysHeld.test(bit))
            m_KeysReleased.set(bit);
        m_KeysHeld.reset(bit);
    }
}

float InputManager::GetJoystickAxisValue(int32_t row, int32_t axis) const
{
    if (row < 0 || row >= kJoystickRowCount || axis < 0 || axis >= kJoystickAxisCount)
        return 0.0f;
    return m_Joysticks[row][axis];
}

void InputManager::SetJoystickAxisValue(int32_t row, int32_t axis, float value)
{
    if (row < 0 || row >= kJoystickRowCount || axis < 0 || axis >= kJoystickAxisCount)
        return;
    m_Joysticks[row][axis] = value;
}

void InputManager::ProcessFrameInput(float deltaTime)
{
    // Row 0 is rebuilt each frame as the strongest reading of the other rows, sign kept: 0.2 in
    // row 1 and -0.7 in row 3 give -0.7. It must start from 0 or an old peak would stick, and it
    // must be ready before the axes update, since they may read it.
    for (float& v : m_Joysticks[0])
        v = 0.0f;
    for (int row = 1; row < kJoystickRowCount; ++row)
        for (int a = 0; a < kJoystickAxisCount; ++a)
            if (std::fabs(m_Joysticks[row][a]) > std::fabs(m_Joysticks[0][a]))
                m_Joysticks[0][a] = m_Joysticks[row][a];
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::EndFrame()
{
    // Held keys and joystick readings are left alone, because they last until a new event changes
    // them.
    m_KeysPressed.reset();
    m_KeysReleased.reset();
    mouseDelta[0] = mouseDelta[1] = 0.0f;
    scrollDelta[0] = scrollDelta[1] = 0.0f;
    inputString.clear();
}

void InputManager::ResetInputState()
{
    for (InputAxis& axis : m_Axes)
        axis.value = axis.rawValue = 0.0f;
    // Held keys are dropped without recording a release, so GetKeyUp does not report them.
    m_KeysHeld.reset();
    m_KeysPressed.reset();
    m_KeysReleased.reset();
    for (auto& row : m_Joysticks)
        for (float& v : row)
            v = 0.0f;
    mouseDelta[0] = mouseDelta[1] = 0.0f;
    scrollDelta[0] = scrollDelta[1] = 0.0f;
}

void InputManager::InitializeClass()
{
    InitializeKeyNameMap();
}

void InputManager::CleanupClass()
{
    CleanupKeyNameMap();
}

void InputManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "InputManager", sizeof(InputManager), &ProduceObjectOfClass<InputManager>, false);
}

InputManager& GetInputManager()
{
    // Dereferenced without a test, so the manager must already be in the context.
    return *GetInputManagerPtr();
}

InputManager* GetInputManagerPtr()
{
    return static_cast<InputManager*>(GetManagerPtrFromContext(ManagerContext::kInputManager));
}
} // namespace Nuvra
