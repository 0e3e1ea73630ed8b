#pragma once
// Opens system libraries at run time and finds their calls, for the libraries
// the program loads only when first needed (sound, speech, the address book).
#include <QString>

#include <initializer_list>
#include <vector>

class LibraryLoader {
public:
    // Opens the libraries in order (later ones may need the earlier ones'
    // symbols); what goes wrong is said once in the debug log, after the topic.
    LibraryLoader(const QString& topic, std::initializer_list<const char*> libraries);

    // Fills the call from the first library (or its dependencies) that has it.
    template <class F>
    void Find(F& call, const char* name)
    {
        call = reinterpret_cast<F>(Symbol(name));
    }
    // False when a library or a call was missing.
    bool Ok() const { return mOk; }

private:
    void* Symbol(const char* name);
    void Fail(const QString& why);

    QString mTopic;
    std::vector<void*> mHandles;
    bool mOk = true;
};

#define QM_FIND(loader, table, call) (loader).Find((table).call, #call)
