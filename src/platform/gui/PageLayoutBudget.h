#pragma once
// What a page asks of the layout, judged on the engine's own reading of the
// page (its style attributes, style sheets and old size attributes resolved
// into formats) before any layout runs. The engine's layout never ends once
// a page grows towards 2^23 pixels, and its time grows with the lengths and
// sizes a page names, so every length a page names is held within bounds and
// the height of the whole page, laid out in a narrow view, is estimated and
// held far under that size. No page a person writes comes near these bounds.
#include <QString>
#include <QVariant>

namespace PageBudget {

inline constexpr double kMaxLength = 10000;     // pixels: a margin, padding, border, spacing, indent, size
inline constexpr double kMaxFontPixels = 1000;  // the size of a font
inline constexpr double kMaxPercent = 1000;     // a length relative to the font, the line or the view
inline constexpr double kMaxHeight = 2000000;   // pixels: the page laid out in a narrow view, estimated
inline constexpr double kNarrowViewWidth = 160; // pixels: the narrowest view the estimate allows for

// Why the layout of the page (already within the budget of PageBudget.h)
// would cost too much; "" when it would not. Resources the page names are
// not read: pictures count as their stated sizes.
QString LayoutRefusal(const QString& html);

// What a page document gives for a resource it may not have: a transparent
// picture of one pixel or an empty style sheet, so that the engine tries no
// other way to the file.
QVariant NoResource(int type);

} // namespace PageBudget
