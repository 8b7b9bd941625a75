#include "mainwindow/katalogsperre.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {

const QByteArray Bitte = QByteArrayLiteral("zeigen\n");
const QByteArray Antwort = QByteArrayLiteral("gezeigt\n");
constexpr int WarteZeit = 3000; // ms for the running program to answer

// The listening name of the running program for a folder: a socket in the
// user's runtime folder, which the desktop empties at logout; never in the
// catalogue's folder or the working directory.
QString ServerName(const QString &ordner)
{
    QString pfad = QFileInfo(ordner).canonicalFilePath();
    if (pfad.isEmpty())
        pfad = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
    const QByteArray schluessel
        = QCryptographicHash::hash(pfad.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    QString laufzeit = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (laufzeit.isEmpty())
        laufzeit = QDir::tempPath();
    return laufzeit
        + QStringLiteral("/kalvoren-%1-%2").arg(::getuid()).arg(QString::fromLatin1(schluessel));
}

} // namespace

const QString KatalogSperre::DateiName = QStringLiteral(".kalvoren.lock");

QString KatalogSperre::LaeuftSchonText(const QString &ordner)
{
    return QStringLiteral("Kalvoren läuft bereits mit dem Katalog im Ordner ") + u'"'
        + QDir::toNativeSeparators(ordner) + QStringLiteral("\".");
}

KatalogSperre::KatalogSperre(const QString &ordner, QObject *parent)
    : QObject(parent), lock(QDir(ordner).filePath(DateiName)), name(ServerName(ordner))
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
    // Whoever listened under this name before us has ended without tidying up.
    QLocalServer::removeServer(name);
    server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server.get(), &QLocalServer::newConnection, this, &KatalogSperre::neueVerbindung);
    server->listen(name); // without it a second start says so instead
    return Ergebnis::Gesperrt;
}

void KatalogSperre::neueVerbindung()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == Bitte) {
                emit zeigen();
                socket->write(Antwort);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool KatalogSperre::weckeLaufende()
{
    // Started twice at once (a double-click on the launcher), the other
    // program may hold the lock but not listen yet: try again for a while.
    QLocalSocket socket;
    QDeadlineTimer frist(WarteZeit);
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(int(frist.remainingTime())))
            break;
        if (frist.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(Bitte);
    if (!socket.waitForBytesWritten(WarteZeit))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(WarteZeit))
            return false;
    }
    return socket.readLine() == Antwort;
}

void KatalogSperre::gibFrei()
{
    if (server) {
        server->close(); // removes the socket file
        server.reset();
    }
    lock.unlock();
}
