#pragma once
// Points the per-user registry at a fresh folder while it lives.
#include "platform/registry/RegistryDatabase.h"

#include <QByteArray>
#include <QTemporaryDir>

class RegistryScratch {
public:
    RegistryScratch() : mOld(qgetenv("XDG_CONFIG_HOME")), mHadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", mDir.path().toUtf8());
    }
    ~RegistryScratch()
    {
        RegistryDatabase::Release(File());
        if (mHadOld)
            qputenv("XDG_CONFIG_HOME", mOld);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    RegistryScratch(const RegistryScratch&) = delete;
    RegistryScratch& operator=(const RegistryScratch&) = delete;

    QString File() const { return RegistryDatabase::DefaultFile(); }
    // Drops this process's connection, so the next access opens the file afresh.
    void Reopen() const { RegistryDatabase::Release(File()); }

private:
    QTemporaryDir mDir;
    QByteArray mOld;
    bool mHadOld;
};
