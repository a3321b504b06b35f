// The line adapters of window 12's two lists and the line views they carry. Window12LineA, on a
// line of the progress list, hands the line and its Window12LineViewA to the window's line fill;
// Window12LineB, on a line of the slot list, hands the line and its Window12LineViewB to the
// window's second line fill. Each adapter makes its view when it is made and gathers the view's
// widgets from its line's children the first time it fills ("Icon", "Frame", "Selected"; view B
// also "Border" and "Mark"; any may be missing). While window 12 is not registered as
// EntryProgressWindow a fill does nothing.
//
// The views show an item entry: its item icon, its grade's quality badge on the frame object (view
// B also the grade frame on the border), with the grade byte of the item's row (ItemRow::grade;
// view B shows grade + 1); id 0 clears the icon and hides the frame object. View A marks its line
// selected only for an entry value whose low byte is at least 2 and which is at least 65536, then
// exactly when the line is the board's selected visible entry; view B marks it exactly when the
// line is the selected character slot. Main thread.
// Block 5 of the game's features.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Image;
} // namespace UI
} // namespace NuvraEngine

class Window12LineViewA final : public System::Object
{
public:
    // The line's widgets by child name, once.
    void Gather(NuvraEngine::GameObject* line);
    void ShowSelection(int32_t index, int32_t entryValue);
    void ShowEntry(uint16_t id);

    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::GameObject* frame = nullptr;
    NuvraEngine::UI::Image* frameImage = nullptr;
    NuvraEngine::GameObject* selectionMark = nullptr;
    bool gathered = false;

    static void RegisterClass(Runtime::ClassBuilder<Window12LineViewA>& builder);
};

class Window12LineViewB final : public System::Object
{
public:
    void Gather(NuvraEngine::GameObject* line);
    void SetMarkVisible(bool flag);
    void ShowSelection(int32_t index);
    void ShowEntry(uint16_t id);

    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Image* border = nullptr;
    NuvraEngine::GameObject* frame = nullptr;
    NuvraEngine::UI::Image* frameImage = nullptr;
    NuvraEngine::GameObject* selectionMark = nullptr;
    NuvraEngine::GameObject* mark = nullptr;
    bool gathered = false;

    static void RegisterClass(Runtime::ClassBuilder<Window12LineViewB>& builder);
};

class Window12LineA final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    Window12LineA();

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override;
    Window12LineViewA* GetView() const { return view; }

    static void RegisterClass(Runtime::ClassBuilder<Window12LineA>& builder);

private:
    Window12LineViewA* view = nullptr;
};

class Window12LineB final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    Window12LineB();

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override;
    Window12LineViewB* GetView() const { return view; }

    static void RegisterClass(Runtime::ClassBuilder<Window12LineB>& builder);

private:
    Window12LineViewB* view = nullptr;
};

void RegisterWindow12LineClasses();
