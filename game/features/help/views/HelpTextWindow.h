// HelpTextWindow: window 58, the help page. Mode 1 (opened without arguments: the settings page
// and the main screen) lists the help topics of the data manager and shows the first topic's
// text; mode 0 ([0, text id]) shows one text; mode 2 ([2, format id, six text ids], the scene's
// rules) shows the format text with the six texts as its arguments. An argument array of fewer
// than two elements closes the window at once (an empty one reads as none: the settings page opens
// the topics with it); a mode outside 0-2 reads as 0. Modes 0 and 2 use
// the narrow layout without the list (title 220138), mode 1 the wide one with the list (title
// 20410). The content row takes the text's height plus 50. Closing the topic list on a device
// with at most 768 MB of memory adds an advice dialog. Owned by the UI manager's registry; main
// thread.
//
// HelpTopicRow: one pooled row of the topic list, a menu row (BoardMenuRow: its label and button):
// its label shows the first line of its topic's text (the topic's heading), and a tap shows the
// topic's whole text in window 58's content.
// Block 8 of the game's windows.
#pragma once

#include "game/features/boards/views/BoardMenuRow.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Button;
class Image;
class ScrollRect;
class Text;
} // namespace NuvraEngine::UI

class LoopScrollList;

enum class HelpTextMode : int32_t
{
    Text = 0,
    Topics = 1,
    Formatted = 2,
};

class HelpTextWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 58;
    static constexpr uint32_t kTextTitle = 220138;
    static constexpr uint32_t kTopicsTitle = 20410;
    static constexpr int32_t kFormatArguments = 6;
    static constexpr int32_t kLowMemoryMegabytes = 768;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr float kContentWidth = 482.0f;
    static constexpr float kContentMargin = 50.0f;
    static constexpr const char* kModeLabelSprite = "help_topics_label";
    static constexpr const char* kLowMemoryAdvice =
        "This device has little memory. Closing other applications keeps the game running smoothly.";

    HelpTextWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void ShowMode(int32_t value, System::String* content);
    void SetContent(System::String* content);
    void Close();

    int32_t GetMode() const { return mode; }
    // The text of the first help topic; the empty text without topics.
    static System::String* FirstTopicText();

    int32_t mode = 0;
    NuvraEngine::GameObject* topicGroup = nullptr;
    NuvraEngine::RectTransform* titleRect = nullptr;
    NuvraEngine::RectTransform* panelRect = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Image* modeLabel = nullptr;
    NuvraEngine::UI::ScrollRect* contentView = nullptr;
    LoopScrollList* topicList = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<HelpTextWindow>& builder);
};

class HelpTopicRow final : public BoardMenuRow
{
public:
    // An entry line of the topic at the line (its id the line), labelled with its heading, whose
    // click shows the topic.
    BoardMenuItem GetMenuItem(int32_t line) const override;
    // The topic's first line (its whole text when it has one line; empty without the topic).
    static System::String* TopicHeading(int32_t line);

    static void RegisterClass(Runtime::ClassBuilder<HelpTopicRow>& builder);

private:
    void OnTopicClick(System::Object* view, uint16_t line, uint8_t state);
};

void RegisterHelpTextClasses();
