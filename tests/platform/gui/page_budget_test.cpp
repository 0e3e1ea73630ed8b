// The HTML viewer's page budget: what a page may hold before the viewer
// refuses it, what it may ask of the layout, and the invisible places to
// wrap that long runs of text get.
#include "platform/gui/PageBudget.h"

#include "support/HostilePages.h"
#include "support/TestRuntime.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The budget reads the page as the engine does, with the engine's fonts.
class PageBudgetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestRuntime(); }
};

// The piece is read as UTF-8, so the byte escapes in the cases below become single characters or
// letters with marks.
QString Repeat(const char* piece, int times) { return QString::fromUtf8(piece).repeated(times); }

// The character the tests strip from prepared pages to get the original page back; LongestRun
// treats it like a space.
const QChar kWrap(0x200B);

// The longest stretch of text between two places to wrap, markup skipped.
int LongestRun(const QString& html)
{
    // Walks the page one character at a time. '<' starts markup before the check and '>' ends it
    // after, so both brackets are skipped, and a space or kWrap resets the run. For "ab<b>c</b> d"
    // the runs are 1, 2, 3, then 0 and 1, so the result is 3.
    int longest = 0, run = 0;
    bool inMarkup = false;
    for (const QChar c : html) {
        if (c == u'<') inMarkup = true;
        if (!inMarkup) {
            run = (c == kWrap || c == u' ') ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        if (c == u'>') inMarkup = false;
    }
    return longest;
}

} // namespace

TEST_F(PageBudgetTest, PagesANoticeCouldBeAreShownAndThoseBeyondAreRefusedWithTheReason)
{
    // Each case pairs a page with a phrase its refusal must contain, or "" if the page must be
    // shown. The limits sit at their edges. kMaxBytes letters pass and one more fails, and
    // kMaxBytes / 2 + 1 two-byte letters fail on bytes though their character count is under. 256
    // levels pass and 257 fail, so 129 lists of unclosed items (258 levels) fail. Six tables deep
    // pass and seven fail, 20000 elements pass and 20001 fail, and 64 marks on one letter pass
    // while 65 fail.
    const struct {
        const char* what;
        QString page;
        const char* refusal; // "" when shown
    } cases[] = {
        {"a notice", "<html><head><style>p{color:red}</style></head><body><p>Hello &amp; bye</p></body></html>", ""},
        {"the largest page", QString(PageBudget::kMaxBytes, u'a'), ""},
        {"one byte more", QString(PageBudget::kMaxBytes + 1, u'a'), "more than 262144"},
        {"a page of two-byte letters over the bytes", QString(PageBudget::kMaxBytes / 2 + 1, QChar(0xE9)), "bytes"},
        {"deepest nesting", Repeat("<div>", 256) + "x", ""},
        {"one level deeper", Repeat("<div>", 257) + "x", "nest deeper than 256"},
        {"unclosed inline tags nest", Repeat("<b>x", 257), "nest deeper than 256"},
        {"closed elements do not nest", Repeat("<div>x</div>", 5000), ""},
        {"void elements do not nest", Repeat("<br><img src=a><hr/>", 1000), ""},
        {"unclosed paragraphs follow each other", Repeat("<p>x", 3000), ""},
        {"unclosed list items follow each other", "<ul>" + Repeat("<li>x", 3000) + "</ul>", ""},
        {"unclosed rows and cells follow each other", "<table>" + Repeat("<tr><td>a<td>b", 1000) + "</table>", ""},
        {"nested lists of unclosed items nest", Repeat("<ul><li>x", 129), "nest deeper than 256"},
        {"tables six deep", Repeat("<table><tr><td>", 6) + "x", ""},
        {"tables seven deep", Repeat("<table><tr><td>", 7) + "x", "tables nest deeper than 6"},
        {"the most elements", Repeat("<i>x</i>", 20000), ""},
        {"one element more", Repeat("<i>x</i>", 20001), "more than 20000 elements"},
        {"a table of many cells", "<table>" + Repeat("<tr><td>x", 2000) + "</table>", ""},
        {"a cell reaching down takes its columns in the rows below",
         "<table><tr><td rowspan=2 colspan=500>a<td>x<tr><td colspan=501>b", "more than 2000 places"},
        {"and gives them back after its last row",
         "<table><tr><td rowspan=2 colspan=600>a<tr><td>b<tr><td colspan=660>c", ""},
        {"a span that is no whole number is one", "<table><tr><td colspan=3000px rowspan=' 2e9'>a", ""},
        {"the largest spans in the deepest table",
         Repeat("<table><tr><td>", 5) + "<table><tr><td colspan=2147483647 rowspan=2147483647>x",
         "more than 2000 places"},
        {"elements in a nested table", "<table><tr><td><table><tr><td>" + Repeat("<i>x</i>", 5000),
         "more than 20000 elements"},
        {"tags inside a style sheet count", "<style>" + Repeat("<span>", 300) + "</style>", "nest deeper than 256"},
        {"a character with many marks", "a" + QString(64, QChar(0x0301)), ""},
        {"a character with too many marks", "a" + QString(65, QChar(0x0301)), "more than 64 marks"},
        {"marks on many characters", Repeat("e\xcc\x81", 5000), ""},
        {"a comment hides its tags", "<!--" + Repeat("<div>", 1000) + "-->x", ""},
        {"a quoted '>' does not end a tag", Repeat("<div title='>'>", 257), "nest deeper than 256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused page comes with an empty Html, and a shown one with a non-empty Html and no
        // refusal.
        const PageBudget::PreparedPage prepared = PageBudget::Prepare(c.page);
        if (*c.refusal == '\0') {
            EXPECT_EQ(prepared.Refusal, "");
            EXPECT_FALSE(prepared.Html.isEmpty());
        } else {
            // Only the phrase is checked, so a refusal may say more around it.
            EXPECT_TRUE(prepared.Refusal.contains(QString::fromUtf8(c.refusal))) << prepared.Refusal.toStdString();
            EXPECT_TRUE(prepared.Html.isEmpty());
        }
    }
}

TEST_F(PageBudgetTest, PagesThatAskTheLayoutForTooMuchAreRefusedWithTheReason)
{
    // Each hostile page from the support library names its case, the page and the phrase its
    // refusal must contain; every one must be refused.
    for (const HostilePage& hostile : HostilePages()) {
        SCOPED_TRACE(hostile.what);
        const PageBudget::PreparedPage prepared = PageBudget::Prepare(hostile.page);
        EXPECT_TRUE(prepared.Refusal.contains(QString::fromUtf8(hostile.refusal))) << prepared.Refusal.toStdString();
        EXPECT_TRUE(prepared.Html.isEmpty());
    }
}

TEST_F(PageBudgetTest, TheLengthsAndTablesOfOrdinaryPagesAreShown)
{
    const struct {
        const char* what;
        QString page;
    } cases[] = {
        {"the release notes' own style sheet",
         "<html><head><style type='text/css'>body {font-family:Verdana;font-size:11px;padding:0px;margin:10px;}"
         "</style></head><body bgcolor='#FFFFFF'><p>New</p></body></html>"},
        {"lengths in every unit",
         "<p style=\"margin:1em 2ex 12pt 10px; padding:5%; line-height:150%; letter-spacing:2px; word-spacing:1em; "
         "text-indent:-20px; font-size:24pt\">x</p><h1>Head</h1><font size=7>big</font>"},
        {"the largest lengths", "<p style=\"margin-top:10000px; line-height:10000px; font-size:1000px\">x</p>"},
        {"a picture and a rule", "<img src=a.png width=640 height=480><hr width=50%>"},
        {"a table with spans", "<table width=100% border=1 cellpadding=4 cellspacing=2><tr><td colspan=2>a"
                               "<td rowspan=3>b<tr><td>c<td width=200>d</table>"},
        {"the largest grid", "<table>" + Repeat("<tr><td>a<td>b", 1000) + "</table>"},
        {"the largest grid of spans", "<table><tr><td colspan=1000>a<tr><td rowspan=1>b</table>"},
        {"tables one after another", Repeat("<table><tr><td>a<td>b</table>", 1000)},
        {"many lines of a large line height", "<p style=\"line-height:1000px\">" + Repeat("x<br>", 1500)},
        {"many paragraphs", Repeat("<p>x</p>", 20000)},
        {"many lines", Repeat("x<br>", 20000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PageBudget::Prepare(c.page).Refusal, "");
    }
}

TEST_F(PageBudgetTest, LongRunsOfTextGetInvisiblePlacesToWrapAndNothingElseChanges)
{
    // changed says whether Prepare must add places to wrap. A run of kWrapEvery passes untouched
    // and a run of 100000 does not. A run continues across inline tags and no-break spaces, but
    // 200 letters in separate paragraphs need no place to wrap, and style sheets, scripts and
    // attribute values are never touched.
    const struct {
        const char* what;
        QString page;
        bool changed;
    } cases[] = {
        {"words", Repeat("word ", 2000), false},
        {"a run as long as allowed", QString(PageBudget::kWrapEvery, u'x'), false},
        {"a long run", QString(100000, u'x'), true},
        {"a long run across inline tags", "<p>" + Repeat("abc<b>def</b>", 200) + "</p>", true},
        {"no-break spaces are no place to wrap", Repeat("a\xc2\xa0", 300), true},
        {"runs in separate paragraphs", ("<p>" + QString(200, u'x') + "</p>").repeated(20), false},
        {"mixed scripts", Repeat("a\xd7\x90", 20000), true},
        {"a style sheet", "<style>" + Repeat("p.a,", 1000) + "p{}</style>x", false},
        {"a script", "<script>" + QString(5000, u'x') + "</script>", false},
        {"a long attribute", "<a href=\"https://example.invalid/" + QString(5000, u'x') + "\">link</a>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PageBudget::PreparedPage prepared = PageBudget::Prepare(c.page);
        ASSERT_EQ(prepared.Refusal, "");
        // Removing every kWrap must give back the page exactly, so nothing but places to wrap can
        // have been added.
        QString unwrapped = prepared.Html;
        unwrapped.remove(kWrap);
        EXPECT_EQ(unwrapped, c.page) << "only places to wrap are added";
        EXPECT_EQ(prepared.Html != c.page, c.changed);
        if (c.changed) {
            // Only changed pages are measured, since LongestRun also counts the text of a script
            // or style sheet, which Prepare leaves whole.
            EXPECT_LE(LongestRun(prepared.Html), PageBudget::kWrapEvery);
        }
    }
}

TEST_F(PageBudgetTest, APlaceToWrapNeverSplitsAnEntityACharacterOrItsMarks)
{
    const QString pages[] = {
        Repeat("&amp;", 1000), Repeat("&#x1F600;", 1000),
        Repeat("\xf0\x9f\x98\x80", 1000),  // a character outside the basic plane: two code units
        Repeat("e\xcc\x81\xcc\x82", 1000), // a letter with two marks
    };
    for (const QString& page : pages) {
        SCOPED_TRACE(page.left(12).toStdString());
        const QString html = PageBudget::Prepare(page).Html;
        ASSERT_NE(html, page);
        // The index where the first character occurs again is the length of the piece: 5 for
        // "&amp;", 9 for the numeric entity, 2 for the two code units and 3 for the letter with
        // two marks.
        const qsizetype unit = page.indexOf(page.at(0), 1); // the length of the repeated piece
        // Every piece between places to wrap must then be a whole number of units, so no entity,
        // pair of code units or letter with its marks is cut.
        for (const QString& piece : html.split(kWrap)) EXPECT_EQ(piece.size() % unit, 0) << "a unit was split";
    }
}
