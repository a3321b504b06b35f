/*
 * Turns the calls recorded on a command buffer into text, one line per call, in recorded order.
 * Each line holds the encoder if there is one, the selector, the numeric values and then the
 * objects, with attachment actions added for a render pass descriptor. Encoders are renumbered by
 * first appearance, so the text does not depend on their recorded numbers.
 */
#include "tools/metal/MetalRecordPrinter.h"

#include "platform/metal/MetalStandIn.h"

#include <cstdio>
#include <map>
#include <string>

namespace
{
const char* LoadName(MTLLoadAction action)
{
    switch (action)
    {
    case MTLLoadActionLoad: return "load";
    case MTLLoadActionClear: return "clear";
    default: return "dontcare";
    }
}

const char* StoreName(MTLStoreAction action)
{
    switch (action)
    {
    case MTLStoreActionStore: return "store";
    case MTLStoreActionMultisampleResolve: return "resolve";
    default: return "dontcare";
    }
}

// %g keeps six significant digits: 1920 stays 1920, while 1234567 prints as 1.23457e+06, so values
// differing only beyond that look alike.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

void AppendAttachment(std::string& line, const std::string& name, const MTLRenderPassAttachmentDescriptor* attachment)
{
    if (attachment == nullptr)
        return;
    line += " " + name + "=" + LoadName(attachment->loadAction) + "/" + StoreName(attachment->storeAction);
    // The slice is printed only when it is not 0, so a plain attachment reads like
    // color0=clear/store.
    if (attachment->slice != 0)
        line += " slice=" + std::to_string(attachment->slice);
}
} // namespace

std::string PrintCommandBufferRecord(const MTLCommandBuffer& buffer)
{
    std::map<uint64_t, int> encoders;
    std::string text;
    for (const MTLRecordedCall& call : buffer.Record())
    {
        std::string line;
        if (call.encoderNumber != 0)
        {
            // emplace leaves a known encoder's number alone and gives a new one the current map
            // size. Recorded numbers 7, 9, 7 print as #0, #1, #0, with one count shared by all
            // encoder classes.
            auto found = encoders.emplace(call.encoderNumber, int(encoders.size())).first;
            line = call.encoderClass + "#" + std::to_string(found->second) + " ";
        }
        line += call.selector;
        for (double value : call.values)
            line += " " + Number(value);
        for (const MTLObjectRef& object : call.objects)
        {
            if (!object)
            {
                line += " nil";
                continue;
            }
            line += " " + object->ClassName();
            if (!object->Label().empty())
                line += "\"" + object->Label() + "\"";
        }
        // Only the first object is tested, after the empty check; a nil or different object gives
        // null here and adds no attachments.
        if (const auto* pass = call.objects.empty() ? nullptr
                                                    : dynamic_cast<const MTLRenderPassDescriptor*>(call.objects[0].get()))
        {
            for (int i = 0; i < 8; ++i)
                AppendAttachment(line, "color" + std::to_string(i), pass->colorAttachments[i].get());
            AppendAttachment(line, "depth", pass->depthAttachment.get());
            AppendAttachment(line, "stencil", pass->stencilAttachment.get());
        }
        text += line + "\n";
    }
    return text;
}
