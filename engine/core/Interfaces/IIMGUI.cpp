/*
 * Holds the GUI interface and, separately, the state block deleter, so clearing the first leaves
 * the second usable.
 */
#include "engine/core/Interfaces/IIMGUI.h"

namespace
{
IIMGUI* gIMGUI = nullptr;
GUIStateBlockDeleter gGUIStateBlockDeleter = nullptr;
} // namespace

IIMGUI* GetIIMGUI()
{
    return gIMGUI;
}

void SetIIMGUI(IIMGUI* imgui)
{
    gIMGUI = imgui;
}

void SetGUIStateBlockDeleter(GUIStateBlockDeleter deleter)
{
    gGUIStateBlockDeleter = deleter;
}

void DestroyGUIStateBlock(GUIControlIDList* block)
{
    // Does nothing until a deleter has been installed.
    if (block != nullptr && gGUIStateBlockDeleter != nullptr)
        gGUIStateBlockDeleter(block);
}
