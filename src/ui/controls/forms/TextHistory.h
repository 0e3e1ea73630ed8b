#pragma once
// The undo history of the library's text controls: the states recorded, oldest
// first, the newest last; undo only, no redo.
#include <QString>

#include <cstddef>
#include <vector>

// Whether the text ends in a line break, and how long it is: 2 for a carriage
// return and line feed, 1 for either alone, 0 for none.
int TrailingLineBreakLength(const QString& text);

// Whether two texts are the same by the framework's comparison, which ignores letter case.
bool SameText(const QString& a, const QString& b);

// A history of at most Limit entries (0 for no limit); recording past the
// limit drops the oldest entries.
template <class Entry, std::size_t Limit>
class CappedHistory {
public:
    std::size_t Count() const { return mEntries.size(); }
    bool CanUndo() const { return mEntries.size() > 1; }
    const Entry& At(std::size_t index) const { return mEntries.at(index); }
    const Entry& SecondNewest() const { return mEntries.at(mEntries.size() - 2); }

    void Record(const Entry& entry)
    {
        mEntries.push_back(entry);
        if constexpr (Limit > 0)
            while (mEntries.size() > Limit) mEntries.erase(mEntries.begin());
    }
    void Reset(const Entry& entry)
    {
        mEntries.clear();
        mEntries.push_back(entry);
    }
    void Clear() { mEntries.clear(); }
    void DropNewest() { mEntries.pop_back(); }

private:
    std::vector<Entry> mEntries;
};

// The current text and twenty earlier ones.
inline constexpr std::size_t kTextUndoLimit = 21;
