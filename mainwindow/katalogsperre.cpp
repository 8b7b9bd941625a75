// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/katalogsperre.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The listening socket is a plain Unix domain socket watched by the event
// loop: Qt's local sockets would load the network module and the Kerberos
// and proxy libraries it links, a good part of the start-up time.

namespace {

const QByteArray Antwort = QByteArrayLiteral("gezeigt\n");
constexpr int WarteZeit = 3000; // ms for the running program to answer
constexpr qsizetype LaengsteBitte = 4096;

// The socket of the running program for a folder: in the user's runtime
// folder, which the desktop empties at logout; never in the catalogue's
// folder or the working directory.
QByteArray SocketPfad(const QString &ordner)
{
    QString pfad = QFileInfo(ordner).canonicalFilePath();
    if (pfad.isEmpty())
        pfad = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
    const QByteArray schluessel
        = QCryptographicHash::hash(pfad.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    QString laufzeit = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (laufzeit.isEmpty())
        laufzeit = QDir::tempPath();
    return QFile::encodeName(
        laufzeit
        + QStringLiteral("/kalvoren-%1-%2").arg(::getuid()).arg(QString::fromLatin1(schluessel)));
}

// The address of a socket path; false when the path is too long for one.
bool Adresse(const QByteArray &pfad, sockaddr_un &adresse)
{
    std::memset(&adresse, 0, sizeof adresse);
    adresse.sun_family = AF_UNIX;
    if (size_t(pfad.size()) >= sizeof adresse.sun_path)
        return false;
    std::memcpy(adresse.sun_path, pfad.constData(), size_t(pfad.size()));
    return true;
}

// Waits until the socket can be read or written, at most until the deadline.
bool Warte(int fd, short ereignis, const QDeadlineTimer &frist)
{
    pollfd p{fd, ereignis, 0};
    for (;;) {
        const int n = ::poll(&p, 1, int(frist.remainingTime()));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

const QString KatalogSperre::DateiName = QStringLiteral(".kalvoren.lock");

QString KatalogSperre::LaeuftSchonText(const QString &ordner)
{
    return QStringLiteral("Kalvoren läuft bereits mit dem Katalog im Ordner ") + u'"'
        + QDir::toNativeSeparators(ordner) + QStringLiteral("\".");
}

KatalogSperre::KatalogSperre(const QString &ordner, QObject *parent)
    : QObject(parent), lock(QDir(ordner).filePath(DateiName)), pfad(SocketPfad(ordner))
{
    // The catalogue stays open for hours: only a lock whose process is gone
    // is stale, never one that is merely old.
    lock.setStaleLockTime(0);
}

KatalogSperre::~KatalogSperre() { gibFrei(); }

KatalogSperre::Ergebnis KatalogSperre::sperre()
{
    if (!lock.tryLock(0))
        return lock.error() == QLockFile::LockFailedError ? Ergebnis::SchonOffen
                                                          : Ergebnis::OhneSperre;
    // Without a socket a second start says so instead of raising the window.
    sockaddr_un adresse;
    if (!Adresse(pfad, adresse))
        return Ergebnis::Gesperrt;
    server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (server < 0)
        return Ergebnis::Gesperrt;
    // Whoever listened here before us has ended without tidying up.
    ::unlink(pfad.constData());
    if (::bind(server, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) != 0
        || ::listen(server, 8) != 0) {
        ::close(server);
        server = -1;
        return Ergebnis::Gesperrt;
    }
    serverMelder = std::make_unique<QSocketNotifier>(server, QSocketNotifier::Read);
    connect(serverMelder.get(), &QSocketNotifier::activated, this, &KatalogSperre::neueVerbindung);
    return Ergebnis::Gesperrt;
}

void KatalogSperre::neueVerbindung()
{
    for (;;) {
        const int verbindung = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (verbindung < 0)
            return;
        auto melder = std::make_unique<QSocketNotifier>(verbindung, QSocketNotifier::Read);
        connect(melder.get(), &QSocketNotifier::activated, this,
                [this, verbindung] { liesBitte(verbindung); });
        verbindungen[verbindung] = Verbindung{std::move(melder), {}};
    }
}

void KatalogSperre::liesBitte(int verbindung)
{
    Verbindung &v = verbindungen.at(verbindung);
    char puffer[512];
    const ssize_t n = ::read(verbindung, puffer, sizeof puffer);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n > 0)
        v.gelesen.append(puffer, n);
    if (n > 0 && !v.gelesen.contains('\n') && v.gelesen.size() < LaengsteBitte)
        return; // more to come
    if (const std::optional<Startkennung> kennung = Startkennung::AusBitte(v.gelesen)) {
        emit zeigen(*kennung);
        // The answer is a few bytes into an empty socket: it fits at once.
        (void)::send(verbindung, Antwort.constData(), size_t(Antwort.size()), MSG_NOSIGNAL);
    }
    schliesse(verbindung);
}

void KatalogSperre::schliesse(int verbindung)
{
    verbindungen.erase(verbindung); // the notifier goes before its socket
    ::close(verbindung);
}

bool KatalogSperre::weckeLaufende(const Startkennung &kennung)
{
    sockaddr_un adresse;
    if (!Adresse(pfad, adresse))
        return false;
    const QDeadlineTimer frist(WarteZeit);
    // Started twice at once (a double-click on the launcher), the other
    // program may hold the lock but not listen yet: try again for a while.
    int fd = -1;
    for (;;) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) == 0)
            break;
        ::close(fd);
        if (frist.hasExpired())
            return false;
        ::usleep(50 * 1000);
    }
    const QByteArray bitte = kennung.Bitte();
    bool gezeigt
        = ::send(fd, bitte.constData(), size_t(bitte.size()), MSG_NOSIGNAL) == bitte.size();
    QByteArray gelesen;
    while (gezeigt && !gelesen.contains('\n') && Warte(fd, POLLIN, frist)) {
        char puffer[64];
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        gelesen.append(puffer, n);
    }
    ::close(fd);
    return gezeigt && gelesen == Antwort;
}

void KatalogSperre::gibFrei()
{
    for (auto &[verbindung, v] : verbindungen) {
        v.melder.reset();
        ::close(verbindung);
    }
    verbindungen.clear();
    if (server >= 0) {
        serverMelder.reset();
        ::close(server);
        ::unlink(pfad.constData());
        server = -1;
    }
    lock.unlock();
}
