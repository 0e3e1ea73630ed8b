// The menu bar's extension arrows, built when first used, look as the
// application's own style draws them; every other icon comes from that style.
#include "support/TestRuntime.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace {

QImage Drawn(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32); }

} // namespace

TEST(ProgramStyle, IconsLookAsTheApplicationStyleDrawsThem)
{
    EnsureTestRuntime();
    auto* style = dynamic_cast<QProxyStyle*>(QApplication::style());
    ASSERT_TRUE(style);
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(style->baseStyle()->name()));
    ASSERT_TRUE(plain);
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton}) {
        const QIcon icon = style->standardIcon(which);
        const QIcon expected = plain->standardIcon(which);
        EXPECT_FALSE(icon.isNull()) << which;
        EXPECT_EQ(icon.availableSizes(), expected.availableSizes()) << which;
        EXPECT_EQ(Drawn(icon), Drawn(expected)) << which;
    }
}
