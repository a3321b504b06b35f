/*
 * Appends commands to a threaded stream: first the id, then the payload in the order the reader
 * must take it. Methods return the writer, so a sequence can be chained and closed with Submit.
 * The writer keeps no state but the stream reference and does not check the order of commands, so
 * a wrong sequence is written as given.
 */
#include "tools/gfxthread/DeviceCommandWriter.h"

#include "engine/gfx/threaded/GfxCommandPayloads.h"

DeviceCommandWriter& DeviceCommandWriter::Id(uint32_t id)
{
    WriteGfxCommand(m_Stream, id);
    return *this;
}

DeviceCommandWriter& DeviceCommandWriter::IdWithWords(uint32_t id, const int32_t* words, int count)
{
    WriteGfxCommand(m_Stream, id);
    for (int i = 0; i < count; ++i)
        WriteGfxValue(m_Stream, words[i]);
    return *this;
}

// Only the address goes into the stream, so what it points to must stay alive until the reader is
// done with it.
DeviceCommandWriter& DeviceCommandWriter::IdWithAddress(uint32_t id, const void* address)
{
    WriteGfxCommand(m_Stream, id);
    WriteGfxPointer(m_Stream, address);
    return *this;
}

DeviceCommandWriter& DeviceCommandWriter::Viewport(const RectInt& rect)
{
    WriteGfxCommand(m_Stream, kGfxCmdSetViewport);
    WriteGfxValue(m_Stream, rect);
    return *this;
}

// The description carries the byte size and the data follows as its own block; data must hold at
// least size bytes.
DeviceCommandWriter& DeviceCommandWriter::UploadTexture2D(int32_t texture, const void* data, uint32_t size)
{
    WriteGfxCommand(m_Stream, kGfxCmdUploadTexture2D);
    const GfxCmdUploadTexture2D upload = {texture, 2, static_cast<int32_t>(size), 4, 1, 1, 1, 0, 0, 0};
    WriteGfxValue(m_Stream, upload);
    WriteGfxDataBlock(m_Stream, data, size, false, false);
    return *this;
}

// The count stands before the records, so the reader knows how many to take. With count 0 the
// command ends after it and jobs is not read.
DeviceCommandWriter& DeviceCommandWriter::GeometryJobs(void (*function)(GeometryJobOutput*), const GeometryJobData* jobs,
                                                       int count)
{
    WriteGfxCommand(m_Stream, kGfxCmdScheduleGeometryJobs);
    WriteGfxPointer(m_Stream, reinterpret_cast<const void*>(function));
    WriteGfxValue<int32_t>(m_Stream, count);
    for (int i = 0; i < count; ++i)
        WriteGfxValue(m_Stream, jobs[i]);
    return *this;
}

DeviceCommandWriter& DeviceCommandWriter::EndGeometryJob(uint32_t slot)
{
    WriteGfxCommand(m_Stream, kGfxCmdEndGeometryJob);
    WriteGfxValue(m_Stream, slot);
    return *this;
}

DeviceCommandWriter& DeviceCommandWriter::EndAllGeometryJobs()
{
    return Id(kGfxCmdEndAllGeometryJobs);
}

DeviceCommandWriter& DeviceCommandWriter::Present(bool signal, uint32_t counter)
{
    WriteGfxCommand(m_Stream, kGfxCmdPresentFrame);
    GfxCmdPresent present = {};
    present.signal = signal ? 1 : 0;
    present.counter = counter;
    WriteGfxValue(m_Stream, present);
    return *this;
}

// Writes three commands, begin, end and present, with nothing drawn between them.
DeviceCommandWriter& DeviceCommandWriter::Frame(bool signal, uint32_t counter)
{
    Id(kGfxCmdBeginFrame);
    Id(kGfxCmdEndFrame);
    return Present(signal, counter);
}

DeviceCommandWriter& DeviceCommandWriter::Fence()
{
    return Id(kGfxCmdInsertCPUFence);
}

DeviceCommandWriter& DeviceCommandWriter::Quit()
{
    return Id(kGfxCmdQuit);
}

DeviceCommandWriter& DeviceCommandWriter::Submit()
{
    m_Stream.WriteSubmitData();
    return *this;
}
