/*
 * Turns the undo text field into a date entry field that the code alone edits. The constructor
 * routes the text field's events to the handlers here. UpdateDateDisplay rebuilds the whole text
 * from CurrentDate and the short-date settings on each call, records where each segment starts and
 * how long it is, and then selects a segment. The key, mouse and selection handlers turn input
 * into segment codes and call back into UpdateDateDisplay. iLastFrameType is the state they all
 * share, naming the selected segment. assigningSelection keeps Event_SelChange from reacting to
 * selections the field makes itself.
 */
#include "ui/controls/forms/DateFieldTPX.h"

#include "core/ExtensionDate.h"
#include "platform/gui/Keyboard.h"
#include "platform/system/WinLocalization.h"
#include "platform/values/NumberFormat.h"

#include <QStringList>

#include <algorithm>

namespace {

// Sets a flag for as long as it lives and puts the earlier value back.
class FlagScope {
public:
    // The earlier value is saved before the flag is set, so nested scopes each put back what they
    // found rather than false; copying is deleted so the restore runs once.
    explicit FlagScope(bool& flag) : mFlag(flag), mSaved(flag) { flag = true; }
    ~FlagScope() { mFlag = mSaved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& mFlag;
    bool mSaved;
};

// The date moved by whole months, the day kept within the new month; none
// when the year would leave the range a date can hold.
std::optional<DateTime> AddMonths(const DateTime& date, qint64 months)
{
    // Counts months from year 0. Example: 2023-11-30 plus 3 gives index 2023*12 + 10 + 3 = 24289,
    // so year 2024 and month 24289 % 12 + 1 = 2; the day becomes min(30, 29) = 29, giving
    // 2024-02-29.
    const qint64 index = date.Year() * 12 + (date.Month() - 1) + months;
    const qint64 year = index / 12;
    const int month = int(index % 12) + 1;
    // Any index below 12 is a year below 1. It is refused before year or month are used, since
    // truncating division makes them meaningless for negative indexes.
    if (index < 12) return std::nullopt;
    const int day = std::min(date.Day(), DateTime::DaysInMonth(year, month));
    return DateTime(year, month, day, date.Hour(), date.Minute(), date.Second(), date.Nanosecond(), date.Timezone());
}

} // namespace

DateFieldTPX::DateFieldTPX(Window* owner) : TextFieldUndo(owner)
{
    // The text field's events are the date field's own business.
    TextFieldUndo::Open = [this] { HandleOpen(); };
    // Gaining the focus selects the first segment shown, and losing it selects none.
    TextFieldUndo::GotFocus = [this] { UpdateDateDisplay(FirstSegment); };
    TextFieldUndo::LostFocus = [this] { UpdateDateDisplay(SegmentNone); };
    TextFieldUndo::MouseDown = [this](qint64 x, qint64 y) { return HandleMouseDown(x, y); };
    TextFieldUndo::KeyDown = [this](const QString& key) { return HandleKeyDown(key); };
    // Text changes are swallowed here; the field reports its own changes through DateChanged.
    TextFieldUndo::TextChange = [] {};
    // Cut, Paste and Clear from the menu bar are answered as handled and do nothing, so the text
    // cannot be edited freely.
    for (const char* item : {"EditCut", "EditPaste", "EditClear"})
        AddMenuHandler(QString::fromLatin1(item), [] { return true; });
}

// Select All is answered without selecting anything, so the selection stays on one segment.
bool DateFieldTPX::_EditSelectAll_Action() { return true; }

bool DateFieldTPX::IsEventImplemented(const QString& name) const
{
    // Each event is reported as implemented only while the owner has assigned a handler to it.
    if (name.compare(QStringLiteral("Open"), Qt::CaseInsensitive) == 0) return bool(Open);
    if (name.compare(QStringLiteral("DateChanged"), Qt::CaseInsensitive) == 0) return bool(DateChanged);
    return false;
}

void DateFieldTPX::HandleOpen()
{
    // Accepting tabs lets Tab reach HandleKeyDown, where it moves between segments.
    CurrentDate = DateTime::Now();
    SetReadOnly(false);
    SetAcceptTabs(true);
    SetAlignment(3);
    UpdateDateDisplay(SegmentNone);
    if (Open) Open();
}

void DateFieldTPX::SetCurrentDate(const std::optional<DateTime>& date)
{
    CurrentDate = date;
    // DateChanged runs before the redraw, so its handler sees the new date while the text still
    // shows the old one. The segment that was last selected is selected again.
    if (DateChanged) DateChanged();
    UpdateDateDisplay(iLastFrameType);
}

// --- Showing the date

void DateFieldTPX::ReadShortDateSettings()
{
    const WinLocalizationMBS settings;
    // Without the system settings the field falls back to month/day/year with "/" and no leading
    // zeros.
    if (!settings.Available()) {
        FormatDateSep = QStringLiteral("/");
        FormatLeadingZeroDay = false;
        FormatLeadingZeroMonth = false;
        FormatDateOrder = {SegmentMonth, SegmentDay, SegmentYear};
        return;
    }
    FormatDateSep = settings.DateSeparator();
    FormatLeadingZeroDay = settings.DateLeadingZerosDay() == QStringLiteral("1");
    FormatLeadingZeroMonth = settings.DateLeadingZerosMonth() == QStringLiteral("1");
    const QString ordering = settings.DateShortFormatOrdering();
    // An ordering other than "0", "1" or "2" leaves FormatDateOrder as it was.
    if (ordering == QStringLiteral("0"))
        FormatDateOrder = {SegmentMonth, SegmentDay, SegmentYear};
    else if (ordering == QStringLiteral("1"))
        FormatDateOrder = {SegmentDay, SegmentMonth, SegmentYear};
    else if (ordering == QStringLiteral("2"))
        FormatDateOrder = {SegmentYear, SegmentMonth, SegmentDay};
}

void DateFieldTPX::UpdateDateDisplay(qint64 which)
{
    // The guard lasts through SetText and Select, so Event_SelChange ignores the selection changes
    // they cause.
    const FlagScope assigning(assigningSelection);
    // With no date the text is emptied and iLastFrameType is left unchanged.
    if (!CurrentDate) {
        SetText(QString());
        return;
    }
    // The settings are read again on each redraw, so a change to them shows the next time the
    // field is drawn.
    ReadShortDateSettings();

    const DateTime& date = *CurrentDate;
    // "00" pads to two digits, while "0" shows as few as the value needs; the year always has at
    // least four.
    const auto digits = [](bool leadingZero) { return leadingZero ? QStringLiteral("00") : QStringLiteral("0"); };
    const auto segmentText = [&](qint64 code) -> QString {
        switch (code) {
        case SegmentYear: return Format(double(date.Year()), QStringLiteral("0000"));
        case SegmentMonth: return Format(date.Month(), digits(FormatLeadingZeroMonth));
        case SegmentDay: return Format(date.Day(), digits(FormatLeadingZeroDay));
        default: return QString();
        }
    };
    QStringList parts;
    qint64 position = 0;
    mDisplayIndex = {-1, -1, -1, -1};
    for (int i = 0; i < 3; ++i) {
        const qint64 code = FormatDateOrder[size_t(i)];
        const QString text = segmentText(code);
        const qint64 length = text.size();
        switch (code) {
        case SegmentYear:
            iPositionYearStart = position;
            iPositionYearLength = length;
            break;
        case SegmentMonth:
            iPositionMonthStart = position;
            iPositionMonthLength = length;
            break;
        case SegmentDay:
            iPositionDayStart = position;
            iPositionDayLength = length;
            break;
        default: break;
        }
        if (code >= SegmentYear && code <= SegmentDay) mDisplayIndex[size_t(code)] = i;
        parts << text;
        // Each start counts the earlier segments and separators. Example: 2024-03-07 in
        // month/day/year order with "/" and no zeros gives "3/7/2024", with month at 0 length 1,
        // day at 2 length 1 and year at 4 length 4.
        position += length + (i != 2 ? FormatDateSep.size() : 0);
    }
    SetText(parts.join(FormatDateSep));

    // A segment before the first or after the last (never asked for by the
    // keys) selects none.
    qint64 target = which;
    // Relative codes resolve through the display index of the segment last selected. In
    // day/month/year order with the month selected (k = 1), Next gives the year and Previous gives
    // the day. With none selected (k = -1), Next gives the first segment and Previous gives none.
    const bool shown = iLastFrameType >= SegmentYear && iLastFrameType <= SegmentDay;
    const int k = shown ? mDisplayIndex[size_t(iLastFrameType)] : -1;
    const auto orderAt = [this](int index) {
        return index >= 0 && index <= 2 ? FormatDateOrder[size_t(index)] : qint64(SegmentNone);
    };
    if (which == FirstSegment)
        target = orderAt(0);
    else if (which == NextSegment)
        target = orderAt(k + 1);
    else if (which == PreviousSegment)
        target = k < 0 ? qint64(SegmentNone) : orderAt(k - 1);

    // Without the focus nothing stays selected, and the field records no segment.
    if (!HasFocus) {
        Select(0, 0);
        iLastFrameType = SegmentNone;
        return;
    }
    // SegmentNone yields the empty range, which puts the caret at 0 with nothing selected.
    const Range range = SegmentRange(target);
    Select(range.Start, range.Length);
    iLastFrameType = target;
}

DateFieldTPX::Range DateFieldTPX::SegmentRange(qint64 code) const
{
    switch (code) {
    case SegmentDay: return {SegmentDay, iPositionDayStart, iPositionDayLength};
    case SegmentMonth: return {SegmentMonth, iPositionMonthStart, iPositionMonthLength};
    case SegmentYear: return {SegmentYear, iPositionYearStart, iPositionYearLength};
    default: return {};
    }
}

DateFieldTPX::Range DateFieldTPX::SegmentAt(qint64 offset) const
{
    // The day is checked first, so where two ranges touch (an empty separator) the day wins.
    for (qint64 code : {qint64(SegmentDay), qint64(SegmentMonth), qint64(SegmentYear)}) {
        const Range range = SegmentRange(code);
        if (range.Start <= offset && offset <= range.Start + range.Length) return range;
    }
    return {};
}

void DateFieldTPX::Select(qint64 start, qint64 length)
{
    SetSelectionStart(start);
    SetSelectionLength(length);
}

// --- The user's input

bool DateFieldTPX::HandleMouseDown(qint64 x, qint64 y)
{
    // The press is always consumed. The character under the pointer picks the segment, and a point
    // in no segment selects none.
    if (!HasFocus) SetFocus();
    const Range range = SegmentAt(CharacterPosition(int(x), int(y)));
    UpdateDateDisplay(range.Code);
    return true;
}

bool DateFieldTPX::HandleKeyDown(const QString& key)
{
    int code = key.isEmpty() ? 0 : key.at(0).unicode();
    bool fromTab = false;
    // Tab becomes a move between segments, backwards with Shift; on an empty text it is passed on.
    if (code == 9) {
        if (Text().isEmpty()) return false;
        code = Keyboard::AsyncShiftKey() ? 28 : 29;
        fromTab = true;
    }
    // Returning false passes codes 27, 3 and 13 on to the text field.
    if (code == 27 || code == 3 || code == 13) return false;
    int index = -1;
    for (int i = 0; i < 3; ++i)
        if (FormatDateOrder[size_t(i)] == iLastFrameType) index = i;
    // While no segment is selected, any key is consumed and only redraws the field.
    if (iLastFrameType < SegmentYear || iLastFrameType > SegmentDay) {
        UpdateDateDisplay(SegmentNone);
        return true;
    }
    switch (code) {
    case 29:
        if (index < 2) {
            UpdateDateDisplay(NextSegment);
            return true;
        }
        // A move past the last segment is consumed for an arrow key but passed on for Tab, so Tab
        // can leave the field.
        return !fromTab;
    case 28:
        if (index != 0) {
            UpdateDateDisplay(PreviousSegment);
            return true;
        }
        return !fromTab;
    case 30: Up(); return true;
    case 31: Down(); return true;
    // Every other key is consumed, since TypeDigit always returns true.
    default: return TypeDigit(key);
    }
}

bool DateFieldTPX::TypeDigit(const QString& key)
{
    // A key that is not a single digit is swallowed without changing anything.
    if (!CurrentDate || key.size() != 1 || !key.at(0).isDigit() || !IsNumeric(key)) return true;
    const QString shown = GetSelectedText();
    const DateTime& date = *CurrentDate;
    qint64 year = date.Year();
    int month = date.Month();
    int day = date.Day();
    const int typed = int(Val(key));
    if (iLastFrameType == SegmentDay) {
        // Digits shift in from the right. With "1" shown, typing 5 gives 15. With "15" shown,
        // typing 7 gives 57, which is too many days and becomes 7. A result of 0 becomes 1.
        int value = int(Val((shown + key).right(2)));
        if (value > ExtensionDate::DaysInMonth(date)) value = typed;
        day = value == 0 ? 1 : value;
    } else if (iLastFrameType == SegmentMonth) {
        int value = int(Val((shown + key).right(2)));
        if (value > 12) value = typed;
        month = value == 0 ? 1 : value;
        // The day is pulled back into the new month, for example 31 becomes 30 when April is
        // typed.
        day = std::min(day, DateTime::DaysInMonth(year, month));
    } else if (iLastFrameType == SegmentYear) {
        // Four digits shift left. "2024" followed by 5 gives "0245", so year 245.
        qint64 value = qint64(Val(shown.right(3) + key));
        if (value > 9999) value = typed;
        // A date cannot hold the year 0: the digit is refused.
        if (value < 1) {
            UpdateDateDisplay(iLastFrameType);
            return true;
        }
        year = value;
        day = std::min(day, DateTime::DaysInMonth(year, month));
    }
    // The time of day is kept, but the nanoseconds are reset to 0 and the time zone becomes the
    // current one.
    CurrentDate = DateTime(year, month, day, date.Hour(), date.Minute(), date.Second(), 0, TimeZone::Current());
    UpdateDateDisplay(iLastFrameType);
    if (DateChanged) DateChanged();
    return true;
}

void DateFieldTPX::Up() { Step(1); }

void DateFieldTPX::Down() { Step(-1); }

void DateFieldTPX::Step(int direction)
{
    if (!CurrentDate) return;
    // With no segment selected, the field takes the focus and selects the day. The step happens
    // only if that redraw left the day selected, which needs HasFocus to be set by then.
    if (iLastFrameType == SegmentNone) {
        SetFocus();
        UpdateDateDisplay(SegmentDay);
    }
    std::optional<DateTime> stepped;
    switch (iLastFrameType) {
    // A year is a 12-month step, so 2024-02-29 plus one year gives 2023's pattern of clamping:
    // 2025-02-28.
    case SegmentYear: stepped = AddMonths(*CurrentDate, 12 * direction); break;
    case SegmentMonth: stepped = AddMonths(*CurrentDate, direction); break;
    case SegmentDay:
        // Only a step back from January 1 of year 1 is refused; every forward step is taken.
        if (CurrentDate->Year() + direction >= 1 || CurrentDate->DayOfYear() > 1)
            stepped = CurrentDate->AddDays(direction);
        break;
    default: return;
    }
    // A step past the years a date can hold changes nothing.
    if (!stepped) return;
    CurrentDate = stepped;
    if (DateChanged) DateChanged();
    UpdateDateDisplay(iLastFrameType);
}

void DateFieldTPX::Event_SelChange()
{
    // Changes that the field makes itself are ignored.
    if (assigningSelection) return;
    if (!HasFocus) {
        const FlagScope assigning(assigningSelection);
        Select(0, 0);
        iLastFrameType = SegmentNone;
        return;
    }
    // With the focus, any caret or selection snaps to the whole segment holding its start. In
    // "3/7/2024", a caret at 3 selects the "7".
    const Range target = SegmentAt(SelectionStart());
    iLastFrameType = target.Code;
    if (SelectionStart() != target.Start || SelectionLength() != target.Length) {
        const FlagScope assigning(assigningSelection);
        Select(target.Start, target.Length);
    }
}
