/*
 * Lays a QTabBar over the page panel and keeps its current tab and the panel's Value in step both
 * ways.
 */
#include "platform/gui/TabPanel.h"

#include <QTabBar>

TabPanel::TabPanel(Window* owner, const QStringList& captions)
    : PagePanel(owner, int(captions.size())), mBar(new QTabBar(NativeWidget()))
{
    for (const QString& caption : captions) mBar->addTab(caption);
    mBar->setCurrentIndex(0);
    mBar->move(0, 0);
    mBar->raise();
    mBar->show();
    QObject::connect(mBar, &QTabBar::currentChanged, mBar, [this](int index) {
        // A click calls SetValue only for a tab other than Value, and SetValue sets the bar's
        // index only when it differs, so no signal loop forms.
        if (index >= 0 && index != Value()) SetValue(index);
    });
}

QString TabPanel::Caption(int page) const { return mBar->tabText(page); }

void TabPanel::SetValue(int page)
{
    PagePanel::SetValue(page);
    if (mBar->currentIndex() != page) mBar->setCurrentIndex(page);
    // Keeps the tab strip stacked above the pages.
    mBar->raise();
}
