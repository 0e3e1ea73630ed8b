#pragma once
// The benchmarks' report: each figure beside its floor, measured in the same
// run, with the ratio and the budget, so a reader sees at a glance what holds.
#include <QString>

#include <cstdio>
#include <optional>

struct BenchFigure {
    QString Name;
    double Measured = 0;
    QString Unit;                  // "ms", "MB", "us"
    std::optional<double> Floor;   // the same work's lower bound, measured alongside
    std::optional<double> MaxRatio;  // budget as a multiple of the floor
    std::optional<double> MaxValue;  // budget as an absolute figure
};

inline void PrintBenchHeader()
{
    std::printf("%-46s %12s %12s %8s %14s  %s\n", "figure", "measured", "floor", "ratio", "budget", "");
}

inline void PrintBenchFigure(const BenchFigure& f)
{
    auto amount = [&](double v) { return QString::number(v, 'f', v < 10 ? 3 : 1) + ' ' + f.Unit; };
    const QString floor = f.Floor ? amount(*f.Floor) : QStringLiteral("-");
    const std::optional<double> ratio = f.Floor && *f.Floor > 0 ? std::optional(f.Measured / *f.Floor) : std::nullopt;
    QString budget = QStringLiteral("-");
    bool met = true;
    if (f.MaxRatio) {
        budget = QStringLiteral("<= %1x").arg(*f.MaxRatio, 0, 'f', 2);
        met = ratio && *ratio <= *f.MaxRatio;
    } else if (f.MaxValue) {
        budget = QStringLiteral("<= ") + amount(*f.MaxValue);
        met = f.Measured <= *f.MaxValue;
    }
    std::printf("%-46s %12s %12s %8s %14s  %s\n", qPrintable(f.Name), qPrintable(amount(f.Measured)), qPrintable(floor),
                ratio ? qPrintable(QString::number(*ratio, 'f', 2) + 'x') : "-", qPrintable(budget),
                budget == QStringLiteral("-") ? "" : (met ? "ok" : "MISSED"));
    std::fflush(stdout);
}
