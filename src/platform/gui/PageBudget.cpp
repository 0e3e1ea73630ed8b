#include "platform/gui/PageBudget.h"

#include "platform/gui/PageLayoutBudget.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace PageBudget {

namespace {

constexpr char16_t kWrapHere = 0x200B; // zero-width space: a place to wrap that shows nothing

using Names = std::vector<const char*>;

bool OneOf(const QString& name, const Names& names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == QLatin1String(n); });
}

// A new row, cell, list item or paragraph ends the open one of its kind
// (ends) inside the same table, row, list or block (within), as the engine
// nests them; nullptr for the elements that end nothing.
struct ImpliedEnd {
    Names ends, within;
};

const ImpliedEnd* ImpliedEndOf(const QString& name)
{
    static const ImpliedEnd row{{"tr", "td", "th"}, {"table"}}, cell{{"td", "th"}, {"tr", "table"}},
        item{{"li"}, {"ul", "ol"}}, term{{"dt", "dd"}, {"dl"}}, option{{"option"}, {"select"}},
        paragraph{{"p"}, {"div", "td", "th", "li", "blockquote", "table", "body"}};
    if (name == QLatin1String("tr")) return &row;
    if (OneOf(name, {"td", "th"})) return &cell;
    if (name == QLatin1String("li")) return &item;
    if (OneOf(name, {"dt", "dd"})) return &term;
    if (name == QLatin1String("option")) return &option;
    if (name == QLatin1String("p")) return &paragraph;
    return nullptr;
}

bool IsVoid(const QString& name)
{
    return OneOf(name, {"area", "base", "basefont", "br", "col", "embed", "frame", "hr", "img", "input", "isindex",
                        "link", "meta", "param", "source", "track", "wbr"});
}

// Elements that start a line of their own, so a text run never goes on across them.
bool StartsALine(const QString& name)
{
    return OneOf(name, {"p",  "div", "br",    "li", "td", "th",         "tr",  "h1", "h2", "h3", "h4",    "h5",
                        "h6", "hr",  "table", "ul", "ol", "blockquote", "pre", "dl", "dt", "dd", "center"});
}

// Text that is no text shown: left without added places to wrap.
bool HoldsRawText(const QString& name) { return OneOf(name, {"style", "script"}); }

bool WrapsHere(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\f':
    case kWrapHere: return true;
    case 0x00A0:
    case 0x2007:
    case 0x202F: // the no-break spaces
        return false;
    default:
        return c.category() == QChar::Separator_Space || c.category() == QChar::Separator_Line
               || c.category() == QChar::Separator_Paragraph;
    }
}

// Belongs to the character before it: a mark, the second half of a
// surrogate pair, a zero-width joiner.
bool Extends(QChar c) { return c.isMark() || c.isLowSurrogate() || c.unicode() == 0x200D; }

// The end (one past '>') of the markup that starts at '<': a comment runs
// to "-->", anything else to the first '>' outside a quoted attribute value.
qsizetype MarkupEnd(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    if (QStringView(s).mid(i, 4) == QLatin1String("<!--")) {
        const qsizetype end = s.indexOf(QLatin1String("-->"), i + 4);
        return end < 0 ? n : end + 3;
    }
    qsizetype j = i + 1;
    while (j < n && s[j] != u'>') {
        if (s[j] != u'=') {
            ++j;
            continue;
        }
        ++j;
        while (j < n && s[j].isSpace()) ++j;
        if (j < n && (s[j] == u'"' || s[j] == u'\'')) {
            const qsizetype close = s.indexOf(s[j], j + 1);
            j = close < 0 ? n : close + 1;
        }
    }
    return j < n ? j + 1 : n;
}

// The value of the attribute called name in a start tag; nothing when the
// tag has no such attribute.
std::optional<QString> AttributeValue(QStringView markup, QLatin1String name)
{
    const qsizetype n = markup.size();
    qsizetype j = 1;
    while (j < n && !markup[j].isSpace() && markup[j] != u'>' && markup[j] != u'/') ++j; // the tag's name
    while (j < n) {
        while (j < n && (markup[j].isSpace() || markup[j] == u'/')) ++j;
        const qsizetype start = j;
        while (j < n && !markup[j].isSpace() && markup[j] != u'=' && markup[j] != u'>' && markup[j] != u'/') ++j;
        const QStringView key = markup.mid(start, j - start);
        while (j < n && markup[j].isSpace()) ++j;
        QStringView value;
        if (j < n && markup[j] == u'=') {
            ++j;
            while (j < n && markup[j].isSpace()) ++j;
            if (j < n && (markup[j] == u'"' || markup[j] == u'\'')) {
                qsizetype close = markup.indexOf(markup[j], j + 1);
                if (close < 0) close = n;
                value = markup.mid(j + 1, close - j - 1);
                j = close + 1;
            } else {
                const qsizetype from = j;
                while (j < n && !markup[j].isSpace() && markup[j] != u'>') ++j;
                value = markup.mid(from, j - from);
            }
        } else if (key.isEmpty()) {
            break; // the end of the tag
        }
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value.toString();
    }
    return std::nullopt;
}

// A cell's span as the engine reads it: a whole number, 1 for anything else;
// held just over the grid budget, which it is then over by itself.
qint64 Span(QStringView markup, QLatin1String name)
{
    bool ok = false;
    const int span = AttributeValue(markup, name).value_or(QString()).trimmed().toInt(&ok);
    return ok ? std::clamp<qint64>(span, 1, kMaxGridPlaces + 1) : 1;
}

// The grid the engine makes of one table: each row as wide as its cells'
// spans together with the cells reaching down into it from rows above, the
// table as wide as its widest row and as long as its rows or its longest
// reaching cell. The engine lays out every place of the grid, filled or not.
class TableGrid {
public:
    void Row()
    {
        ++mRows;
        mReaching += mPending;
        mPending = 0;
        if (const auto ends = mEnds.find(mRows - 1); ends != mEnds.end()) {
            mReaching -= ends->second;
            mEnds.erase(ends);
        }
        mWidth = mReaching;
    }

    void Cell(qint64 columns, qint64 rows)
    {
        if (mRows == 0) Row();
        mWidth += columns;
        mWidest = std::max(mWidest, mWidth);
        if (rows <= 1) return;
        mPending += columns;
        mEnds[mRows - 1 + rows] += columns;
        mLongest = std::max(mLongest, mRows - 1 + rows);
    }

    qint64 Places() const { return std::max(mRows, mLongest) * mWidest; }

private:
    qint64 mRows = 0, mWidth = 0, mWidest = 0, mLongest = 0;
    qint64 mReaching = 0, mPending = 0; // columns taken by cells from rows above; by this row's for the next
    std::map<qint64, qint64> mEnds;     // row -> columns that cells from above stop taking there
};

qsizetype EntityEnd(const QString& s, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < s.size() && j - i < 32 && (s[j].isLetterOrNumber() || s[j] == u'#')) ++j;
    if (j < s.size() && s[j] == u';') ++j;
    return j;
}

class Scanner {
public:
    explicit Scanner(const QString& in) : mIn(in) { mOut.reserve(in.size() + in.size() / kWrapEvery + 16); }

    PreparedPage Run()
    {
        const qsizetype n = mIn.size();
        qsizetype i = 0;
        while (i < n && mRefusal.isEmpty()) {
            const QChar c = mIn[i];
            if (c == u'<') {
                const qsizetype end = MarkupEnd(mIn, i);
                const QStringView markup = QStringView(mIn).mid(i, end - i);
                mOut += markup;
                Markup(markup);
                i = end;
            } else if (c == u'&') {
                const qsizetype end = EntityEnd(mIn, i);
                Character();
                mOut += QStringView(mIn).mid(i, end - i);
                i = end;
            } else {
                if (WrapsHere(c)) {
                    mRun = 0;
                    mMarks = 0;
                } else if (Extends(c)) {
                    if (++mMarks > kMaxMarks)
                        mRefusal = QStringLiteral("a character carries more than %1 marks").arg(kMaxMarks);
                } else {
                    Character();
                }
                mOut += c;
                ++i;
            }
        }
        if (mRefusal.isEmpty()) mRefusal = LayoutRefusal(mOut);
        if (!mRefusal.isEmpty()) return {QString(), mRefusal};
        return {mOut, QString()};
    }

private:
    // A character that starts a new one: a place to wrap goes before it
    // when the run without one is long enough.
    void Character()
    {
        mMarks = 0;
        if (mRawText > 0) return;
        if (mRun >= kWrapEvery) {
            mOut += QChar(kWrapHere);
            mRun = 0;
        }
        ++mRun;
    }

    void Markup(QStringView markup)
    {
        qsizetype j = 1;
        while (j < markup.size() && markup[j].isSpace()) ++j;
        const bool closing = j < markup.size() && markup[j] == u'/';
        if (closing) ++j;
        const qsizetype start = j;
        while (j < markup.size()
               && (markup[j].isLetterOrNumber() || markup[j] == u'-' || markup[j] == u'_' || markup[j] == u':'))
            ++j;
        const QString name = markup.mid(start, j - start).toString().toLower();
        if (name.isEmpty()) return; // comments, declarations, a lone '<'
        if (StartsALine(name)) mRun = 0;
        if (closing) {
            const auto open = std::find(mOpen.rbegin(), mOpen.rend(), name);
            if (open != mOpen.rend()) Truncate(mOpen.size() - 1 - (open - mOpen.rbegin()));
            return;
        }
        // The engine lays a table's cells out again for each table around it.
        mWeight += qint64(1) << mTables;
        if (mWeight > kMaxWeight) {
            mRefusal = QStringLiteral(
                           "the page holds more than %1 elements (each counting double for every table around it)")
                           .arg(kMaxWeight);
            return;
        }
        if (!IsVoid(name) && !markup.endsWith(QLatin1String("/>"))) Open(name);
        if (mRefusal.isEmpty()) Grid(name, markup);
    }

    void Open(const QString& name)
    {
        CloseImplied(name);
        mOpen.push_back(name);
        if (HoldsRawText(name)) ++mRawText;
        if (qsizetype(mOpen.size()) > kMaxDepth) {
            mRefusal = QStringLiteral("elements nest deeper than %1").arg(kMaxDepth);
            return;
        }
        if (name != QLatin1String("table")) return;
        mGrids.emplace_back();
        if (++mTables > kMaxTableDepth) mRefusal = QStringLiteral("tables nest deeper than %1").arg(kMaxTableDepth);
    }

    void Grid(const QString& name, QStringView markup)
    {
        if (mGrids.empty()) return;
        if (name == QLatin1String("tr")) mGrids.back().Row();
        if (OneOf(name, {"td", "th"}))
            mGrids.back().Cell(Span(markup, QLatin1String("colspan")), Span(markup, QLatin1String("rowspan")));
        if (GridPlaces() > kMaxGridPlaces)
            mRefusal = QStringLiteral(
                           "the tables hold more than %1 places (each counting double for every table around it)")
                           .arg(kMaxGridPlaces);
    }

    qint64 GridPlaces() const
    {
        qint64 places = mClosedGridPlaces;
        for (size_t k = 0; k < mGrids.size(); ++k) places += mGrids[k].Places() << std::min<size_t>(k, 32);
        return places;
    }

    void CloseImplied(const QString& name)
    {
        const ImpliedEnd* implied = ImpliedEndOf(name);
        if (!implied) return;
        for (qsizetype k = qsizetype(mOpen.size()) - 1; k >= 0; --k) {
            if (OneOf(mOpen[size_t(k)], implied->within)) return;
            if (OneOf(mOpen[size_t(k)], implied->ends)) {
                qsizetype first = k;
                // The outermost of the run of kinds it ends (a row ends its cells too).
                while (first > 0 && OneOf(mOpen[size_t(first - 1)], implied->ends)) --first;
                Truncate(first);
                return;
            }
        }
    }

    void Truncate(qsizetype size)
    {
        while (qsizetype(mOpen.size()) > size) {
            if (HoldsRawText(mOpen.back())) --mRawText;
            if (mOpen.back() == QLatin1String("table")) {
                --mTables;
                mClosedGridPlaces += mGrids.back().Places() << std::min<size_t>(mGrids.size() - 1, 32);
                mGrids.pop_back();
            }
            mOpen.pop_back();
        }
    }

    const QString& mIn;
    QString mOut;
    QString mRefusal;
    std::vector<QString> mOpen;
    qint64 mWeight = 0;
    std::vector<TableGrid> mGrids; // of the open tables, outermost first
    qint64 mClosedGridPlaces = 0;  // of the tables already closed, weighed by their depth
    int mTables = 0;               // open tables
    int mRawText = 0;              // open style sheets and scripts
    int mRun = 0;                  // characters since the last place to wrap
    int mMarks = 0;                // code units joined to the character being read
};

} // namespace

PreparedPage Prepare(const QString& html)
{
    const qsizetype bytes = html.toUtf8().size();
    if (bytes > kMaxBytes)
        return {QString(), QStringLiteral("the page is %1 bytes, more than %2").arg(bytes).arg(kMaxBytes)};
    return Scanner(html).Run();
}

} // namespace PageBudget
