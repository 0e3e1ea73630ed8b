#pragma once
// The framework's tab panel: a page panel with a strip of tabs along its top,
// one tab per page; clicking a tab selects its page.
#include "platform/gui/PagePanel.h"

#include <QStringList>

class QTabBar;

class TabPanel : public PagePanel {
public:
    TabPanel(Window* owner, const QStringList& captions);

    QString Caption(int page) const;
    void SetValue(int page) override;

private:
    QTabBar* mBar;
};
