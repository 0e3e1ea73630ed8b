#pragma once
// A test's stand-in for one of the program's replaceable services, installed
// for as long as the stand-in lives. Held as the stand-in's last member: the
// stand-in is whole before the program (or a worker thread) can reach it, and
// is gone from the service before its other members go.
template <class Service, Service* (*Set)(Service*)>
class StandInScope {
public:
    explicit StandInScope(Service* standIn) : mPrevious(Set(standIn)) {}
    ~StandInScope() { Set(mPrevious); }
    StandInScope(const StandInScope&) = delete;
    StandInScope& operator=(const StandInScope&) = delete;

private:
    Service* mPrevious;
};
