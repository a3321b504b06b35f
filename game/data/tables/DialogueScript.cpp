/*
 * Turns dialogue row data into what a window can show: a line count, joined text, choice labels
 * and display times. Text ids are resolved through TextUtil and actor rows through the data
 * manager. Nothing is kept between calls.
 */
#include "game/data/tables/DialogueScript.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/DialogueRow.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/StringBuilder.h"
#include "platform/runtime/New.h"

int32_t DialogueScript::ShownLineCount(const DialogueRow& row)
{
    if (row.lines == nullptr)
        return 0;
    int32_t count = 0;
    // Both bounds are tested before the entry is read. Kinds 1, 2, 0, 1 give 2: the line after the
    // 0 is not counted.
    while (count < row.lines->GetLength() && count < DialogueRow::kLineCount && row.lines->Data()[count].kind != 0)
        ++count;
    return count;
}

System::String* DialogueScript::LineText(const DialogueLineEntry& line)
{
    auto* text = Runtime::New<System::Text::StringBuilder>();
    if (line.values != nullptr)
    {
        for (uint32_t id : *line.values)
        {
            if (id != 0)
                text->Append(TextUtil::GetText(id));
        }
    }
    return text->ToString();
}

System::ArrayOf<System::String*>* DialogueScript::ChoiceLabels(const DialogueLineEntry& line)
{
    auto* labels = System::ArrayOf<System::String*>::New(kChoiceCount);
    for (int32_t i = 0; i < kChoiceCount; ++i)
    {
        const int32_t slot = i + 1;
        // Labels 0 to 3 come from values 1 to 4; value 0 is passed over. A missing or short values
        // array reads as id 0.
        const uint32_t id = line.values != nullptr && slot < line.values->GetLength() ? line.values->Data()[slot] : 0;
        labels->At(i) = id != 0 ? TextUtil::GetText(id) : System::String::GetEmpty();
    }
    return labels;
}

bool DialogueScript::TryGetDisplayTimes(const DataMgr& data, uint16_t actorId, float& first, float& second)
{
    const ActorRow actor = data.GetActor(actorId);
    // A zero id in the returned row marks a missing actor.
    if (actor.id == 0)
        return false;
    first = static_cast<float>(actor.dialogTimeAMs) / 1000.0f;
    second = static_cast<float>(actor.dialogTimeBMs) / 1000.0f;
    return true;
}
