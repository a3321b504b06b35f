#include "game/features/floattext/FloatTextMgr.h"

// The floattext managers' classes.
void RegisterFloattext()
{
    RegisterFloatTextClasses();
}
