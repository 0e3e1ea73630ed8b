#pragma once
// The library's date entry field: one date shown in the order, with the
// separator and the leading zeros of the system's short-date settings, split
// into day, month and year segments. While it has the focus one segment is
// selected; digits are typed into it from the right, Up and Down step it,
// Left, Right and Tab move between segments. Free editing is not possible:
// the Edit menu's Cut, Paste, Delete and Select All do nothing here.
#include "platform/values/DateTime.h"
#include "ui/controls/forms/TextFieldUndo.h"

#include <array>
#include <functional>
#include <optional>

class DateFieldTPX : public TextFieldUndo {
public:
    // Segment codes; UpdateDateDisplay also takes the relative codes.
    enum Segment : qint64 { SegmentNone = 0, SegmentYear = 1, SegmentMonth = 2, SegmentDay = 3 };
    enum RelativeSegment : qint64 { FirstSegment = -1, NextSegment = -2, PreviousSegment = -3 };

    explicit DateFieldTPX(Window* owner);

    // The field's own events: Open once it shows today's date, DateChanged
    // after every typed digit, every step and every SetCurrentDate. The text
    // field's other events stay with the field, but Action and EnableMenuItems.
    std::function<void()> Open;
    std::function<void()> DateChanged;

    // Copies in and out: the owner never shares the field's date.
    virtual std::optional<DateTime> GetCurrentDate() const { return CurrentDate; }
    virtual void SetCurrentDate(const std::optional<DateTime>& date);
    virtual void Up();
    virtual void Down();
    QString GetSelectedText() const { return SelectedText(); }
    // Rereads the short-date settings, writes the date and selects the segment named.
    void UpdateDateDisplay(qint64 which);
    bool IsEventImplemented(const QString& name) const;

    std::optional<DateTime> CurrentDate;
    std::array<qint64, 3> FormatDateOrder{0, 0, 0};
    QString FormatDateSep;
    bool FormatLeadingZeroDay = false;
    bool FormatLeadingZeroMonth = false;
    qint64 iPositionDayStart = 0, iPositionDayLength = 0;
    qint64 iPositionMonthStart = 0, iPositionMonthLength = 0;
    qint64 iPositionYearStart = 0, iPositionYearLength = 0;
    qint64 iLastFrameType = 0;

    void Event_SelChange() override;
    bool _EditSelectAll_Action() override;

private:
    void HandleOpen();
    bool HandleMouseDown(qint64 x, qint64 y);
    bool HandleKeyDown(const QString& key);
    bool TypeDigit(const QString& key);
    void Step(int direction);
    void ReadShortDateSettings();
    // The segment whose range holds the offset (both ends count; day, then
    // month, then year), as code, start and length; code 0 when none does.
    struct Range {
        qint64 Code = SegmentNone, Start = 0, Length = 0;
    };
    Range SegmentAt(qint64 offset) const;
    Range SegmentRange(qint64 code) const;
    void Select(qint64 start, qint64 length);

    bool assigningSelection = false;
    // Display index of each segment code in the last text shown, -1 when absent.
    std::array<int, 4> mDisplayIndex{-1, -1, -1, -1};
};
