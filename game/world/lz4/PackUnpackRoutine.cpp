/*
 * Unpacks downloaded bytes through repeated MoveNext calls, in one of two modes chosen by
 * filePath. With a path, a single call decompresses everything into one file. Without one, Plan
 * turns the pack header into a list of checked entries and step walks that list, so no file is
 * written before every name has passed.
 */
#include "game/world/lz4/PackUnpackRoutine.h"

#include "game/framework/PackFile.h"
#include "game/framework/update/ResPath.h"
#include "game/world/lz4/PackUnpacker.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <memory>

void PackUnpackRoutine::Plan()
{
    std::vector<PackFile::Entry> header;
    if (bytes == nullptr || !PackFile::ReadHeader(bytes, 0, bytes->GetLength(), header))
        Runtime::ThrowInvalidOperation("The downloaded content pack is damaged: its header does not fit its bytes.");
    auto planned = std::make_unique<std::vector<PlannedEntry>>();
    for (const PackFile::Entry& entry : header)
    {
        if (!ResPath::IsSafeName(entry.name))
        {
            // Zero bytes become '?' because the message is passed as a C string, which would end
            // at the first one.
            std::string shown = entry.name;
            for (char& c : shown)
                if (c == '\0')
                    c = '?';
            Runtime::ThrowInvalidOperation(("Refused pack entry name \"" + shown + "\": it would leave the content folder.").c_str());
        }
        planned->push_back({entry.name, entry.dataOffset, entry.compressedLength, entry.uncompressedLength});
    }
    // The raw pointer takes ownership only here; a throw above frees the partial list.
    entries = planned.release();
}

bool PackUnpackRoutine::MoveNext()
{
    if (filePath != nullptr)
    {
        // step rises before the work, so a call after a failed write returns false instead of
        // retrying.
        if (step++ > 0)
            return false;
        PackUnpacker::WriteFile(filePath, PackUnpacker::DecompressAll(bytes));
        ++PackUnpacker::get_Instance()->writtenCount;
        return false;
    }
    if (step == 0)
    {
        Plan();
        step = 1;
    }
    // step is the entry index plus one. With two entries, the first call plans and writes entry 0,
    // the second writes entry 1, and the third finds index 2 past the end and returns false.
    const size_t index = static_cast<size_t>(step - 1);
    if (index >= entries->size())
    {
        delete entries;
        entries = nullptr;
        step = -1;
        return false;
    }
    const PlannedEntry& entry = (*entries)[index];
    System::ArrayOf<uint8_t>* content = PackFile::Decompress(bytes, static_cast<int32_t>(entry.offset),
                                                             static_cast<int32_t>(entry.compressedLength),
                                                             entry.uncompressedLength);
    PackUnpacker::WriteFile(ResPath::LocalPath(System::String::NewUtf8(entry.name.c_str())), content);
    ++PackUnpacker::get_Instance()->writtenCount;
    ++step;
    return true;
}

void PackUnpackRoutine::RegisterClass(Runtime::ClassBuilder<PackUnpackRoutine>& builder)
{
    builder.Field("bytes", &PackUnpackRoutine::bytes);
    builder.Field("filePath", &PackUnpackRoutine::filePath);
    builder.Field("step", &PackUnpackRoutine::step);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&PackUnpackRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&PackUnpackRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
