#pragma once
// What a page may hold for the HTML viewer to lay it out without holding the
// interface: the engine's parse and layout grow much faster than the page
// with its size, its nesting, nested tables, the places of its tables' grids
// and runs of text without a place to wrap, and with the lengths it names
// (PageLayoutBudget.h). No page a person writes comes near these bounds.
// Text runs longer than a line are given invisible places to wrap (U+200B)
// instead of being refused; markup, entities, style sheets and scripts are
// left as they are.
#include <QString>

namespace PageBudget {

inline constexpr qsizetype kMaxBytes = 256 * 1024; // the page as UTF-8
inline constexpr int kMaxDepth = 256;              // elements open at once
inline constexpr int kMaxTableDepth = 6;           // tables inside tables
inline constexpr int kMaxWeight = 20000;           // start tags, each counting double for every table around it
inline constexpr int kMaxMarks = 64;               // marks (code units joined) on one character
inline constexpr int kWrapEvery = 256;             // longest text run without a place to wrap
inline constexpr qint64 kMaxGridPlaces = 2000;     // places of the tables' grids, filled or not, spans counted

struct PreparedPage {
    QString Html;    // the page to lay out; empty when refused
    QString Refusal; // why the page cannot be shown; empty when it can
};

PreparedPage Prepare(const QString& html);

} // namespace PageBudget
