/*
 * Builds the list of hostile pages, each a label, its markup and the part of the refusal expected
 * in the log. Repeat and Tall make markup large by repeating a small piece, so a page asks for a
 * huge layout while its text stays small. Most entries ask for one huge value, such as a
 * 100000-pixel margin or line height; others stay modest in each value and grow through how often
 * it repeats, so the refusal has to come from a total.
 */
#include "support/HostilePages.h"

namespace {

// Example: Repeat("x<br>", 3) gives "x<br>x<br>x<br>".
QString Repeat(const char* piece, int times) { return QString::fromUtf8(piece).repeated(times); }

QString Tall(const char* style, const char* line, int times)
{
    // Example: Tall("line-height:1000px", "x<br>", 2) gives a single paragraph with that style
    // holding "x<br>x<br>".
    return QStringLiteral("<p style=\"%1\">").arg(QLatin1String(style)) + Repeat(line, times) + "</p>";
}

} // namespace

std::vector<HostilePage> HostilePages()
{
    return {
        {"a line height", Tall("line-height:100000px", "x<br>", 100), "a line height of 100000 pixels"},
        {"a line height from a style sheet", "<style>p { line-height: 100000px }</style><p>" + Repeat("x<br>", 100),
         "a line height of 100000 pixels"},
        {"a line height in percent", Tall("line-height:1000000%", "x<br>", 100), "a line height of 1000000%"},
        {"many lines of a large line height", Tall("line-height:1000px", "x<br>", 8500), "pixels tall"},
        {"top margins", Repeat("<p style=\"margin-top:100000px\">x</p>", 400), "a margin of 100000 pixels"},
        {"a margin for every side", Repeat("<p style=\"margin:100000px\">x</p>", 400), "a margin of 100000 pixels"},
        {"a negative margin", Repeat("<p style=\"margin-bottom:-100000px\">x</p>", 400), "a margin of -100000 pixels"},
        {"many large margins", Repeat("<p style=\"margin-top:5000px\">x</p>", 2000), "pixels tall"},
        {"a letter spacing", Tall("letter-spacing:100000px", "x ", 400), "a letter spacing of 100000 pixels"},
        {"a word spacing", Tall("word-spacing:100000px", "x ", 400), "a word spacing of 100000 pixels"},
        {"a font size", Tall("font-size:100000px", "x ", 40), "a font size of 100000 pixels"},
        {"a text indent", Repeat("<p style=\"text-indent:100000000px\">x</p>", 100), "a text indent of"},
        {"a block indent", Repeat("<p style=\"-qt-block-indent:1000000\">x</p>", 100), "an indent of"},
        {"a cell padding", "<table cellpadding=100000><tr><td>x</td></tr></table>", "a padding of 100000 pixels"},
        {"a cell spacing", "<table cellspacing=100000><tr><td>x</td></tr></table>", "a cell spacing of 100000 pixels"},
        {"a table border", "<table border=100000><tr><td>x</td></tr></table>", "a border of 100000 pixels"},
        {"a table height", "<table height=100000000><tr><td>x</td></tr></table>", "a width or height of"},
        {"a cell padding from a style sheet", "<style>td { padding: 100000px }</style><table><tr><td>x</table>",
         "a padding of 100000 pixels"},
        {"a huge table cell", "<table><tr><td width=1000000>x</td></tr></table>", "a column width of 1000000 pixels"},
        {"a picture size", "<img width=100000 height=100000 src=\"none.png\">", "a picture size of 100000 pixels"},
        {"a column span", "<table><tr><td colspan=100000>x</td></tr><tr><td>y</td></tr></table>",
         "the tables hold more than 2000 places"},
        {"a row span", "<table><tr><td rowspan=100000>x</td><td>y</td></tr></table>",
         "the tables hold more than 2000 places"},
        {"many cells", "<table>" + Repeat("<tr><td>x<td>x<td>x<td>x", 1000) + "</table>",
         "the tables hold more than 2000 places"},
    };
}
