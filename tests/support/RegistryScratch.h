#pragma once
// Points the per-user registry at a fresh folder while it lives.
#include "platform/registry/RegistryDatabase.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class RegistryScratch {
public:
    RegistryScratch() { PointHere(); }
    // The fresh folder made in the given one: one an ordinary user can reach, say.
    explicit RegistryScratch(const QString& in) : mDir(in + QStringLiteral("/registry-XXXXXX")) { PointHere(); }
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
    void PointHere() { qputenv("XDG_CONFIG_HOME", mDir.path().toUtf8()); }

    QTemporaryDir mDir;
    QByteArray mOld = qgetenv("XDG_CONFIG_HOME");
    bool mHadOld = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
};
