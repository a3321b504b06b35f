// `IIMGUI`: the interface through which script behaviours reach the immediate-mode GUI module:
// running one behaviour's OnGUI for the current GUI event, and joining the GUI's list of
// behaviours. The module installs its one implementation at start-up (`SetIIMGUI`) and clears it
// at clean-up; null means no GUI module, and then no behaviour runs OnGUI. Main thread only.
//
// A behaviour's GUI state block (its `GUIControlIDList`, the module's type) is made by the module
// on first use and freed with the behaviour through `DestroyGUIStateBlock`, which works whether or
// not the module is still installed.
#pragma once

#include <cstdint>

struct GUIControlIDList;

namespace Nuvra
{
class BehaviourListNode;
}
namespace Runtime
{
class Method;
}

class IIMGUI
{
public:
    virtual ~IIMGUI() = default;
    // Runs the behaviour's OnGUI for the current event with the block as its control-ID list;
    // whether the current event is Used afterwards. `block` is created when null.
    virtual bool DoGUI(GUIControlIDList*& block, int32_t layoutType, int32_t skinMode, const Runtime::Method* onGUI,
                       int32_t instanceID) = 0;
    // Links the behaviour's GUI node at the end of the GUI list (moving it there when linked).
    virtual void AddGUIScript(Nuvra::BehaviourListNode& node) = 0;
};

IIMGUI* GetIIMGUI();
void SetIIMGUI(IIMGUI* imgui);

// Frees a GUI state block (null does nothing); the module installs the function once.
using GUIStateBlockDeleter = void (*)(GUIControlIDList* block);
void SetGUIStateBlockDeleter(GUIStateBlockDeleter deleter);
void DestroyGUIStateBlock(GUIControlIDList* block);
