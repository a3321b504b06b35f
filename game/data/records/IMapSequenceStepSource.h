// IMapSequenceStepSource: an object that stands for one step of a map sequence and converts
// itself to the step's record (ToStepEntry: one call per conversion, no other effect). The
// MapSequence list constructor takes a list of them; it copies what they answer, so a source
// may hand out its own values array.
#pragma once

struct MapSequenceStepEntry;

class IMapSequenceStepSource
{
public:
    virtual ~IMapSequenceStepSource() = default;
    virtual MapSequenceStepEntry ToStepEntry() = 0;
};
