#pragma once
// Points the per-user registry at a fresh folder while it lives.
#include "platform/registry/RegistryDatabase.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

// How the player's config folder is reached: as named, through a link of the
// player's own (~/.config -> ~/.config-real), or below root's link above the
// home (/home -> /data/home). Or the config folder is reached as named, and
// the store's own name is the player's link to a file kept elsewhere, as
// dotfile managers lay it out (registry.sqlite3 -> ~/dotfiles/registry.sqlite3).
enum class ConfigWay { Direct, PlayersLink, RootsLinkAbove, PlayersLinkAtTheName };

class RegistryScratch {
public:
    RegistryScratch() { PointHere(mDir.path()); }
    // The fresh folder made in the given one: one an ordinary user can reach, say.
    explicit RegistryScratch(const QString& in) : mDir(in + QStringLiteral("/registry-XXXXXX"))
    {
        PointHere(mDir.path());
    }
    // A home of the player's in a fresh folder of /tmp (which every user can
    // reach), its config folder reached that way. The home, and the config
    // folder and link in it, are the player's; root's link is root's.
    RegistryScratch(ConfigWay way, uid_t player, gid_t group) : mDir(QStringLiteral("/tmp/quillmere-registry-XXXXXX"))
    {
        const QString root = mDir.path();
        const QString home = way == ConfigWay::RootsLinkAbove ? root + QStringLiteral("/data/home")
                                                              : root + QStringLiteral("/home");
        const QString config =
            home + (way == ConfigWay::PlayersLink ? QStringLiteral("/.config-real") : QStringLiteral("/.config"));
        mReady = ::chmod(Native(root).constData(), 0755) == 0 && QDir().mkpath(config) && Own(home, 0755, player, group)
                 && Own(config, 0700, player, group);
        if (way == ConfigWay::RootsLinkAbove) {
            mReady = mReady && ::chmod(Native(root + QStringLiteral("/data")).constData(), 0755) == 0
                     && ::symlink("data/home", Native(root + QStringLiteral("/home")).constData()) == 0;
        } else if (way == ConfigWay::PlayersLink) {
            const QString link = home + QStringLiteral("/.config");
            mReady = mReady && ::symlink(".config-real", Native(link).constData()) == 0
                     && ::lchown(Native(link).constData(), player, group) == 0;
        }
        PointHere(root + QStringLiteral("/home/.config"));
        if (way == ConfigWay::PlayersLinkAtTheName) {
            const QString folder = QFileInfo(File()).absolutePath();
            const QString dotfiles = home + QStringLiteral("/dotfiles");
            mTarget = dotfiles + QStringLiteral("/registry.sqlite3");
            mReady = mReady && QDir().mkpath(folder) && QDir().mkpath(dotfiles) && Own(dotfiles, 0700, player, group)
                     && Own(QFileInfo(folder).absolutePath(), 0700, player, group) && Own(folder, 0700, player, group)
                     && EmptyFile(mTarget, player, group)
                     && ::symlink(Native(mTarget).constData(), Native(File()).constData()) == 0
                     && ::lchown(Native(File()).constData(), player, group) == 0;
        }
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

    // Whether the folders and links were all made.
    bool Ready() const { return mReady && mDir.isValid(); }
    QString File() const { return RegistryDatabase::DefaultFile(); }
    // The store's own file: File(), or the file the player's link at its name leads to.
    QString Target() const { return mTarget.isEmpty() ? File() : mTarget; }
    // Drops this process's connection, so the next access opens the file afresh.
    void Reopen() const { RegistryDatabase::Release(File()); }

private:
    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }
    static bool Own(const QString& path, mode_t mode, uid_t user, gid_t group)
    {
        return ::chown(Native(path).constData(), user, group) == 0 && ::chmod(Native(path).constData(), mode) == 0;
    }
    // An empty file of the user's, 0600, where a store is started.
    static bool EmptyFile(const QString& path, uid_t user, gid_t group)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.close();
        return Own(path, 0600, user, group);
    }
    void PointHere(const QString& config) { qputenv("XDG_CONFIG_HOME", config.toUtf8()); }

    QTemporaryDir mDir;
    QByteArray mOld = qgetenv("XDG_CONFIG_HOME");
    bool mHadOld = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    bool mReady = true;
    QString mTarget;
};
