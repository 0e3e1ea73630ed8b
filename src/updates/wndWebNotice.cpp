/*
 * Builds the notice window and keeps two comma-separated lists of notice ids in preferences
 * through AddNoticeId. Ignore adds ThisUUID to "WebNoticesIgnored" and then closes. OnClose adds
 * it to "WebNoticesAcknowledged", so ThisUUID has to be set before the window closes. The notice's
 * page sits one pixel inside a painted canvas frame, and OnOpen places it again from the frame's
 * current bounds.
 */
#include "updates/wndWebNotice.h"

#include "core/UniversalExtension.h"
#include "platform/graphics/Graphics.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Label.h"
#include "platform/gui/PushButton.h"
#include "storage/CorePreferences.h"
#include "ui/windows/ControlPlacement.h"
#include "updates/PageEditCommands.h"

#include <algorithm>

// The list is read, split on commas and searched; a new id is appended and the whole list written
// back. For example, "3,8" with id 5 becomes "3,8,5", while id 8 leaves it untouched.
void AddNoticeId(const QString& key, qint64 id)
{
    const QString separator = QStringLiteral(",");
    std::vector<qint64> ids = UniversalExtension::SplitIntegerArrayTPX(CorePreferences::GetPrefsStrValue(key),
                                                                       separator);
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    ids.push_back(id);
    CorePreferences::SetPrefsValue(key, UniversalExtension::JoinIntegerArrayTPX(ids, separator));
}

void wndWebNotice::Layout()
{
    SetTitle(QString());
    SetWidth(700);
    SetHeight(550);
    SetMinimumWidth(640);
    SetMinimumHeight(550);
    SetMaximumWidth(32000);
    SetMaximumHeight(32000);
    SetType(TypeDocument);
    SetDefaultLocation(LocationMainScreen);
    SetResizeable(true);
}

void wndWebNotice::CreateControls()
{
    // Every button sits on the row at top 510 with height 20; only the left edge, width, anchors
    // and tab index differ.
    auto button = [this](const char* name, const QString& caption, int left, int width, Anchors anchors, int tabIndex) {
        PushButton* b = AddControl<PushButton>();
        Place(*b, name, {left, 510, width, 20}, anchors);
        b->SetTabIndex(tabIndex);
        b->SetFontName(QStringLiteral("System"));
        b->SetCaption(caption);
        return b;
    };
    mDone = button("btnDone", QStringLiteral("Done"), 600, 80, Anchor::BottomRight, 6);
    mDone->Action = [this] { Close(); };
    mRemindLater = button("btnRemindMeLater", QStringLiteral("Remind Later"), 473, 115, Anchor::BottomRight, 5);
    mRemindLater->Action = [this] { Close(); };
    mIgnore = button("btnIgnore", QStringLiteral("Ignore"), 20, 80, Anchor::BottomLeft, 4);
    // Close then runs OnClose, so an ignored notice ends up in both the ignored and the
    // acknowledged lists.
    mIgnore->Action = [this] {
        AddNoticeId(QStringLiteral("WebNoticesIgnored"), ThisUUID);
        Close();
    };

    mHeadline = AddControl<Label>();
    Place(*mHeadline, "lblBigInfo", {20, 14, 660, 17}, Anchor::TopAcross);
    mHeadline->SetFontName(QStringLiteral("System"));
    mHeadline->SetText(QStringLiteral("Important notice from Brindlewick Software!"));
    mHeadline->SetBold(true);
    mHeadline->SetTextAlignment(2);
    mHeadline->SetTextColor(QColor(255, 0, 0));
    mHeadline->SetMultiline(true);
    mHeadline->SetSelectable(false);
    mHeadline->SetTabIndex(1);

    // The frame: white inside a one-pixel grey border that the page sits in.
    mFrame = AddControl<Canvas>();
    Place(*mFrame, "Rectangle1", {20, 42, 660, 448}, Anchor::Fill);
    mFrame->SetTabIndex(2);
    // The white fill is drawn first and the grey outline over it, across the canvas's whole size,
    // so the border stays visible.
    mFrame->Paint = [this](Graphics& g) {
        g.SetDrawingColor(RGB(255, 255, 255));
        g.FillRectangle(0, 0, mFrame->Width(), mFrame->Height());
        g.SetDrawingColor(RGB(179, 179, 179));
        g.DrawRectangle(0, 0, mFrame->Width(), mFrame->Height());
    };

    mMessage = AddControl<HTMLViewerTPX>();
    // One pixel inside the frame on every side: 20 + 1, 42 + 1, 660 − 2, 448 − 2.
    Place(*mMessage, "htmlMessage", {21, 43, 658, 446}, Anchor::Fill);
    // Shares its index with Remind Later and, made later, follows it: the
    // keyboard goes Ignore, Remind Later, the page, Done.
    mMessage->SetTabIndex(5);
    AddPageEditCommands(*mMessage);
}

void wndWebNotice::OnOpen()
{
    // Derived from the frame as it is when the window opens, so the viewer stays inset by one
    // pixel even if the frame's bounds have changed.
    mMessage->SetTop(mFrame->Top() + 1);
    mMessage->SetLeft(mFrame->Left() + 1);
    mMessage->SetWidth(mFrame->Width() - 2);
    mMessage->SetHeight(mFrame->Height() - 2);
}

// Done, Remind Later and Ignore all end here, so each of them records the notice as acknowledged.
void wndWebNotice::OnClose() { AddNoticeId(QStringLiteral("WebNoticesAcknowledged"), ThisUUID); }
