#pragma once
// The benchmarks' report: each figure beside its floor, measured in the same
// run, with the ratio and the budget, so a reader sees at a glance what holds.
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

struct BenchFigure {
    QString Name;
    double Measured = 0;
    QString Unit;                   // "ms", "MB", "us"
    std::optional<double> Floor;    // the same work's lower bound, measured alongside
    std::optional<double> MaxRatio; // budget as a multiple of the floor
    std::optional<double> MaxValue; // budget as an absolute figure
};

// The offscreen platform warns at every window resize and raise, which it
// cannot do; the figures and their verdicts are what a run prints.
inline void QuietOffscreenWarnings()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QLatin1String("propagateSizeHints"))
            && !message.contains(QLatin1String("does not support raise()")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
        if (type == QtFatalMsg) std::abort();
    });
}

// The median of the values, leaving out the -1 of a measurement that failed;
// -1 when none is left.
inline double Median(std::vector<double> values)
{
    values.erase(std::remove(values.begin(), values.end(), -1.0), values.end());
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline void PrintBenchHeader()
{
    std::printf("%-46s %12s %12s %8s %14s  %s\n", "figure", "measured", "floor", "ratio", "budget", "");
}

// Prints the figure's row; answers whether it is within its budget (a figure
// without a budget always is).
inline bool PrintBenchFigure(const BenchFigure& f)
{
    auto amount = [&](double v) { return QString::number(v, 'f', v < 10 ? 3 : 1) + ' ' + f.Unit; };
    const QString floor = f.Floor ? amount(*f.Floor) : QStringLiteral("-");
    const std::optional<double> ratio = f.Floor && *f.Floor > 0 ? std::optional(f.Measured / *f.Floor) : std::nullopt;
    QString budget = QStringLiteral("-");
    bool met = true;
    if (f.MaxRatio) {
        budget = QStringLiteral("<= %1x").arg(*f.MaxRatio, 0, 'f', 2);
        met = ratio && *ratio <= *f.MaxRatio && f.Measured >= 0;
    } else if (f.MaxValue) {
        budget = QStringLiteral("<= ") + amount(*f.MaxValue);
        met = f.Measured >= 0 && f.Measured <= *f.MaxValue;
    }
    std::printf("%-46s %12s %12s %8s %14s  %s\n", qPrintable(f.Name), qPrintable(amount(f.Measured)), qPrintable(floor),
                ratio ? qPrintable(QString::number(*ratio, 'f', 2) + 'x') : "-", qPrintable(budget),
                budget == QStringLiteral("-") ? "" : (met ? "ok" : "MISSED"));
    std::fflush(stdout);
    return met;
}

// The run's verdict, said in words: the exit code of a benchmark program.
inline int ReportBudgets(bool met)
{
    std::printf(met ? "every budget met\n" : "budget MISSED: see the rows marked MISSED above\n");
    std::fflush(stdout);
    return met ? 0 : 1;
}
