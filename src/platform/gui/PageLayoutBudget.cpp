/*
 * Judges a page's layout cost from the formats and blocks Qt builds from it, without laying it
 * out. The page is loaded into a document that reads no resources. Every format's lengths are
 * checked first, and the first one out of bounds is the refusal. Only then is the page's height
 * estimated, as what frames and tables add plus each block's height at the narrow view width. The
 * page is refused when that height passes kMaxHeight.
 */
#include "platform/gui/PageLayoutBudget.h"

#include <QImage>
#include <QPen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLength>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>

namespace PageBudget {

namespace {

// 96 pixels per inch over 72 points per inch, so a 12 point font counts as 16 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
// Block and list indents are held as step counts, so an indent of 300 counts as 12000 pixels and
// is refused against kMaxLength.
constexpr double kIndentWidth = 40;  // the engine's width of one indent step
// A 16 pixel font gives lines of 24 pixels.
constexpr double kLineSpacing = 1.5; // the height of a line, generously, for a font of one pixel

// The page as the engine reads it, with no resource read from anywhere.
class DocumentWithoutResources final : public QTextDocument {
protected:
    // Every resource type answers NoResource, so setHtml reads no file and no network, and
    // pictures keep only their stated sizes.
    QVariant loadResource(int type, const QUrl&) override { return NoResource(type); }
};

double FontPixels(const QFont& font)
{
    // A set pixel size wins. Otherwise the point size is used, and a negative one (unset) counts
    // as 0.
    return font.pixelSize() > 0 ? font.pixelSize() : std::max(0.0, font.pointSizeF()) * kPixelsPerPoint;
}

// Rounded to whole pixels for the message, so 12.6 is shown as 13.
QString Number(double value) { return QString::number(value, 'f', 0); }

// Each length a format may hold, with its name for the log. Lengths held
// relative to something (percentages) are bounded as such.
class LengthCheck {
public:
    // Holds only the first refusal, because Pixels and Percent return early once it is set.
    std::optional<QString> Refusal;

    void Format(const QTextFormat& format)
    {
        // The font as its size properties combine, bounded by kMaxFontPixels rather than
        // kMaxLength.
        if (format.isCharFormat()) // its size, point size and size step together
            Pixels("a font size", FontPixels(format.toCharFormat().font()), kMaxFontPixels);
        const QMap<int, QVariant> properties = format.properties();
        for (auto p = properties.begin(); p != properties.end() && !Refusal; ++p) Property(format, p.key(), p.value());
    }

private:
    void Pixels(const char* what, double value, double bound = kMaxLength)
    {
        // Negative values count by their magnitude, and NaN or infinity is refused too. A margin
        // of -20000 is refused.
        if (Refusal || (std::isfinite(value) && std::abs(value) <= bound)) return;
        Refusal = QStringLiteral("the page asks for %1 of %2 pixels, more than %3")
                      .arg(QLatin1String(what), Number(value), Number(bound));
    }

    void Percent(const char* what, double value)
    {
        if (Refusal || (std::isfinite(value) && std::abs(value) <= kMaxPercent)) return;
        Refusal = QStringLiteral("the page asks for %1 of %2%, more than %3%")
                      .arg(QLatin1String(what), Number(value), Number(kMaxPercent));
    }

    void Length(const char* what, const QTextLength& length)
    {
        // Variable lengths have no value to bound and pass.
        if (length.type() == QTextLength::FixedLength) Pixels(what, length.rawValue());
        if (length.type() == QTextLength::PercentageLength) Percent(what, length.rawValue());
    }

    void Property(const QTextFormat& format, int id, const QVariant& value)
    {
        switch (id) {
        case QTextFormat::BlockTopMargin:
        case QTextFormat::BlockBottomMargin:
        case QTextFormat::BlockLeftMargin:
        case QTextFormat::BlockRightMargin:
        case QTextFormat::FrameMargin:
        case QTextFormat::FrameTopMargin:
        case QTextFormat::FrameBottomMargin:
        case QTextFormat::FrameLeftMargin:
        case QTextFormat::FrameRightMargin: return Pixels("a margin", value.toDouble());
        case QTextFormat::FramePadding:
        case QTextFormat::TableCellPadding:
        case QTextFormat::TableCellTopPadding:
        case QTextFormat::TableCellBottomPadding:
        case QTextFormat::TableCellLeftPadding:
        case QTextFormat::TableCellRightPadding: return Pixels("a padding", value.toDouble());
        case QTextFormat::FrameBorder:
        case QTextFormat::TableCellTopBorder:
        case QTextFormat::TableCellBottomBorder:
        case QTextFormat::TableCellLeftBorder:
        case QTextFormat::TableCellRightBorder: return Pixels("a border", value.toDouble());
        case QTextFormat::TableCellSpacing: return Pixels("a cell spacing", value.toDouble());
        case QTextFormat::TextIndent: return Pixels("a text indent", value.toDouble());
        case QTextFormat::BlockIndent:
        // Scaled from steps to pixels before the bound.
        case QTextFormat::ListIndent: return Pixels("an indent", value.toDouble() * kIndentWidth);
        case QTextFormat::FontWordSpacing: return Pixels("a word spacing", value.toDouble());
        case QTextFormat::FontLetterSpacing:
            // The same property holds pixels or a percentage, depending on the spacing type stored
            // beside it.
            if (format.intProperty(QTextFormat::FontLetterSpacingType) == QFont::PercentageSpacing)
                return Percent("a letter spacing", value.toDouble());
            return Pixels("a letter spacing", value.toDouble());
        case QTextFormat::LineHeight:
            if (format.intProperty(QTextFormat::LineHeightType) == QTextBlockFormat::ProportionalHeight)
                return Percent("a line height", value.toDouble());
            return Pixels("a line height", value.toDouble());
        case QTextFormat::TextBaselineOffset: return Percent("a baseline offset", value.toDouble());
        case QTextFormat::TextOutline: return Pixels("an outline", value.value<QPen>().widthF());
        case QTextFormat::ImageWidth:
        case QTextFormat::ImageHeight: return Pixels("a picture size", value.toDouble());
        case QTextFormat::FrameWidth:
        case QTextFormat::FrameHeight:
        case QTextFormat::BlockTrailingHorizontalRulerWidth:
            return Length("a width or height", value.value<QTextLength>());
        case QTextFormat::TableColumnWidthConstraints:
            // Every constraint is checked, and after the first refusal the rest return at once.
            for (const QVariant& length : value.toList()) Length("a column width", length.value<QTextLength>());
            return;
        // Properties not listed are not bounded here.
        default: return;
        }
    }
};

// The height of one block laid out in the narrow view: its margins and as
// many lines as its text, at the width of a full em for each character,
// fills, each as tall as its tallest font or picture.
double BlockHeight(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    // Width is the block's whole text laid end to end on one line, and natural is the tallest line
    // seen. An empty block keeps natural at 0 and counts only its margins.
    double width = std::abs(format.textIndent()), natural = 0;
    qsizetype breaks = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat chars = fragment.charFormat();
        if (chars.isImageFormat()) {
            const QTextImageFormat image = chars.toImageFormat();
            // A picture widens the line by its stated width, and its stated height can make the
            // line taller.
            width += std::abs(image.width());
            natural = std::max(natural, std::abs(image.height()));
            continue;
        }
        const QString text = fragment.text();
        const double em = FontPixels(chars.font());
        // Every character counts a full em plus any absolute letter spacing, and each space also
        // adds the word spacing.
        double advance = em + std::abs(chars.fontLetterSpacing());
        if (chars.fontLetterSpacingType() == QFont::PercentageSpacing)
            advance = em * std::max(1.0, std::abs(chars.fontLetterSpacing()) / 100);
        width += double(text.size()) * advance + double(text.count(u' ')) * std::abs(chars.fontWordSpacing());
        // Each line separator in the text adds a forced line.
        breaks += text.count(QChar::LineSeparator);
        natural = std::max(natural, em * kLineSpacing);
    }
    // The narrow width folds the line. For example, 200 characters of a 16 pixel font are 3200
    // pixels wide, which gives floor(3200 / 160) = 20 extra lines, so 21 lines in all.
    const double lines = 1 + double(breaks) + std::floor(width / kNarrowViewWidth);
    double line = natural;
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: line = natural * std::abs(format.lineHeight()) / 100; break;
    case QTextBlockFormat::FixedHeight: line = std::abs(format.lineHeight()); break;
    case QTextBlockFormat::MinimumHeight: line = std::max(natural, std::abs(format.lineHeight())); break;
    case QTextBlockFormat::LineDistanceHeight: line = natural + std::abs(format.lineHeight()); break;
    default: break;
    }
    // The larger of the chosen line height and the natural one is used, so a small fixed or
    // proportional height never lowers the estimate. A 50% height on a 24 pixel natural line still
    // counts 24 pixels, and 21 such lines make 504 pixels plus the margins.
    return std::abs(format.topMargin()) + std::abs(format.bottomMargin()) + lines * std::max(line, natural);
}

// What frames and tables add around their blocks: margins, padding and
// borders, a stated height, and the spacing and padding of each row.
double FrameHeight(const QTextFrame* frame)
{
    const QTextFrameFormat format = frame->frameFormat();
    // Padding and border count twice, once at the top and once at the bottom.
    double height = std::abs(format.topMargin()) + std::abs(format.bottomMargin())
                    + 2 * (std::abs(format.padding()) + std::abs(format.border()));
    // A stated fixed height is added on top of the content estimate, not used in place of it.
    if (format.height().type() == QTextLength::FixedLength) height += std::abs(format.height().rawValue());
    if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
        const QTextTableFormat tableFormat = table->format();
        // A table has one more cell spacing than it has rows, and each row has padding above and
        // below.
        height += double(table->rows() + 1) * std::abs(tableFormat.cellSpacing())
                  + double(table->rows()) * 2 * std::abs(tableFormat.cellPadding());
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                // cellAt answers the cell covering each grid place, so a cell spanning several
                // places adds its padding and borders once for each place.
                const QTextTableCellFormat cell = table->cellAt(r, c).format().toTableCellFormat();
                height += std::abs(cell.topPadding()) + std::abs(cell.bottomPadding()) + std::abs(cell.topBorder())
                          + std::abs(cell.bottomBorder());
            }
        }
    }
    // Nested frames and tables add their own extras through the recursion, while their blocks are
    // counted in LayoutRefusal's walk over all blocks.
    for (const QTextFrame* child : frame->childFrames()) height += FrameHeight(child);
    return height;
}

} // namespace

QVariant NoResource(int type)
{
    if (type == QTextDocument::ImageResource) {
        // Filled with transparency, because a new QImage's pixels are undefined.
        QImage none(1, 1, QImage::Format_ARGB32);
        none.fill(Qt::transparent);
        return none;
    }
    return QByteArray("");
}

QString LayoutRefusal(const QString& html)
{
    // A local document, so everything it builds is freed on return.
    DocumentWithoutResources document;
    document.setHtml(html);
    LengthCheck lengths;
    // Lengths are checked before the height, so a single oversized value is named as the refusal
    // instead of being folded into the estimate.
    for (const QTextFormat& format : document.allFormats()) {
        lengths.Format(format);
        if (lengths.Refusal) return *lengths.Refusal;
    }
    double height = FrameHeight(document.rootFrame());
    // The block walk covers the blocks inside frames and tables as well as the top-level ones.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) height += BlockHeight(block);
    // At 24 pixel lines the bound allows about 83,000 lines.
    if (height > kMaxHeight)
        return QStringLiteral("the page would be about %1 pixels tall, more than %2")
            .arg(Number(height), Number(kMaxHeight));
    // An empty string means the page may be laid out.
    return QString();
}

} // namespace PageBudget
