#pragma once
// Runs a test under a TZ setting and restores the previous one afterwards.
// kTestTimeZones covers GMT, a zone east and one west of GMT with half-hour
// offsets, and two zones with daylight saving (east and west).
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <ostream>

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* tz)
    {
        const char* previous = std::getenv("TZ");
        mHadPrevious = previous != nullptr;
        if (previous) mPrevious = previous;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (mHadPrevious)
            setenv("TZ", mPrevious.constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    bool mHadPrevious = false;
    QByteArray mPrevious;
};

inline const char* const kTestTimeZones[] = {
    "UTC0",                       // GMT
    "<+0530>-5:30",               // east of GMT, no daylight saving
    "<-0330>3:30",                // west of GMT, no daylight saving
    "CET-1CEST,M3.5.0,M10.5.0/3", // Central Europe with summer time
    "EST5EDT,M3.2.0,M11.1.0",     // US east coast with daylight saving
};

// A fixture for tests that must hold in every zone of kTestTimeZones.
class InEveryTimeZone : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { mScope = std::make_unique<TimeZoneScope>(GetParam()); }
    void TearDown() override { mScope.reset(); }

private:
    std::unique_ptr<TimeZoneScope> mScope;
};
