/*
 * Shows one menu line in a pooled list row and passes its click on to BoardMenu. Fill is the entry
 * point: it runs Gather to find the label and hook the button, remembers the line number, then
 * writes the item's text. OnClick later uses that remembered number to fetch the item again, so a
 * row reused for another line clicks as the line it was last filled with.
 */
#include "game/features/boards/BoardMenuRow.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// The engine's own conversion to bool also answers false for a destroyed object, which a plain
// null test would miss.
bool LiveRowPart(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}
} // namespace

void BoardMenuRow::Gather()
{
    // Fill calls this on each refill; without the flag AddListener would run again each time and
    // one press would run OnClick several times.
    if (gathered)
        return;
    gathered = true;
    NuvraEngine::Transform* child = get_transform()->Find(System::String::NewUtf8(kLabelName));
    if (LiveRowPart(child))
        label = child->GetComponent<NuvraEngine::UI::Text>();
    button = GetComponent<NuvraEngine::UI::Button>();
    if (LiveRowPart(button))
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&BoardMenuRow::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

void BoardMenuRow::Fill(int32_t value)
{
    Gather();
    line = value;
    const BoardMenuItem item = GetMenuItem(value);
    // A null label writes the empty string, so a reused row does not keep the text of its previous
    // line.
    if (LiveRowPart(label))
        label->set_text(item.Label != nullptr ? item.Label : System::String::GetEmpty());
}

void BoardMenuRow::OnClick()
{
    // A negative line means no item to click, and the press does nothing.
    if (line >= 0)
        BoardMenu::Click(GetMenuItem(line), this);
}

BoardMenuItem BoardMenuRow::GetMenuItem(int32_t) const
{
    return BoardMenuItem{};
}

void BoardMenuRow::RegisterClass(Runtime::ClassBuilder<BoardMenuRow>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("label", &BoardMenuRow::label);
    builder.Field("button", &BoardMenuRow::button);
    builder.Field("line", &BoardMenuRow::line);
    builder.Field("gathered", &BoardMenuRow::gathered);
    builder.Method<&BoardMenuRow::OnClick>("OnClick");
}

void RegisterBoardMenuRowClass()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BoardMenuRow, NuvraEngine::MonoBehaviour>(game, "", "BoardMenuRow");
}
