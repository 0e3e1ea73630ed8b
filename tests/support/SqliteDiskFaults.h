#pragma once
// The disk as SQLite meets it, failing as a test wants, for as long as this
// lives: a full disk, where a file grows by no byte (an empty file can still
// be made, as on a full tmpfs, but the index SQLite maps beside a store
// cannot be grown), or a folder where nothing new can be made (a read-only
// mount). It stands in as SQLite's default file system and hands every step
// it does not fail to the system's. A connection opened meanwhile keeps it,
// and goes on as the system's once the faults are gone.
class SqliteDiskFaults {
public:
    enum class Fault { None, Full, NoNewFiles };

    explicit SqliteDiskFaults(Fault fault);
    ~SqliteDiskFaults();
    SqliteDiskFaults(const SqliteDiskFaults&) = delete;
    SqliteDiskFaults& operator=(const SqliteDiskFaults&) = delete;

    // Changes the fault from now on: None is room come back.
    void Set(Fault fault);
};
