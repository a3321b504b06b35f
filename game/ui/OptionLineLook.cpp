/*
 * Dresses one option line from a kind, a flag, a text and a click, testing each widget before it
 * is touched, so that a line may lack some of them.
 */
#include "game/ui/OptionLineLook.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"

namespace
{
bool LiveLookWidget(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void ShowLookWidget(NuvraEngine::Component* widget, bool shown)
{
    if (LiveLookWidget(widget))
        widget->get_gameObject()->SetActive(shown);
}
} // namespace

bool OptionLineLook::Apply(uint8_t kind, bool flag, System::String* text, NuvraEngine::Events::EngineAction* click) const
{
    if (kind == 0)
    {
        if (LiveLookWidget(lineRoot))
            lineRoot->SetActive(false);
        // The label and the button are not reached, so a hidden line keeps its last text and
        // listeners.
        return false;
    }
    if (kind == 1)
    {
        ShowLookWidget(firstMarker, true);
        ShowLookWidget(secondMarker, false);
    }
    else if (kind == 2)
    {
        ShowLookWidget(firstMarker, false);
        ShowLookWidget(secondMarker, true);
        if (LiveLookWidget(secondMarker))
            secondMarker->set_color(ColorTable::Entry(flag ? kSetColour : kClearColour));
    }
    if (LiveLookWidget(label))
        label->set_text(text);
    if (LiveLookWidget(button))
    {
        // The same button may be dressed many times; without the removal, three calls would leave
        // three listeners and one press would run them all.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(click);
    }
    // Shown last, when its text and click are already in place.
    if (LiveLookWidget(lineRoot))
        lineRoot->SetActive(true);
    return true;
}
