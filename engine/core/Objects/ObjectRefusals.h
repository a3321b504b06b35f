// Objects whose loaded data was damaged and was refused or repaired: each is named in one error
// line with its class, its name, and, when it came from a data file, its path ID and the file, and
// counted, so that the host can say at the end of a run how many objects it refused and not end as
// if the data were sound. Any thread.
#pragma once

#include <string>

namespace Nuvra
{
class Object;
}

// Logs "<message> (<class> '<name>', path id <n>, data file '<path>')" as an error with the
// object as context, and counts the objects of a data file. A scene object woken after its file
// closed is named "(<class> '<name>', data file '<path>')" (see `RefusalFileScope`), a file's
// object whose file cannot be looked up at once (a load holds it) "(<class> '<name>', of a data
// file being loaded)", and an object of no file "(<class> '<name>', not from a data file)", not
// counted.
void ReportRefusedObject(const std::string& message, const Nuvra::Object& object);
// While it lives, an object of no file mapping refused on this thread is named with this data
// file (without a path id): a scene's objects are woken after their file has been closed.
class RefusalFileScope
{
public:
    explicit RefusalFileScope(const std::string& path);
    ~RefusalFileScope();
    RefusalFileScope(const RefusalFileScope&) = delete;
    RefusalFileScope& operator=(const RefusalFileScope&) = delete;

private:
    std::string m_Previous;
};

// The objects of data files refused so far, and forgetting them (tests).
long long GetRefusedObjectCount();
void ClearRefusedObjects();
