// LoaderHolder: the holder of the game's current loader, the object that says whether the
// loading it runs is done. Features that build differently once everything is loaded (the step
// chain's list) ask IsReady. No current loader: not ready. Main thread.
#pragma once

class ILoaderState
{
public:
    virtual ~ILoaderState() = default;
    virtual bool IsLoaderReady() const = 0;
};

namespace LoaderHolder
{
// The current loader (null: none); the holder does not own it.
void SetCurrent(ILoaderState* loader);
ILoaderState* GetCurrent();
// True when there is a current loader and it reports ready.
bool IsReady();
} // namespace LoaderHolder
