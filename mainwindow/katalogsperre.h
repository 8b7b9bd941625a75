// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mainwindow/startmeldung.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <QByteArray>

#include <map>
#include <memory>

class QSocketNotifier;

// One writer per catalogue. Every change is saved at once and both files are
// written again at exit, so two windows on one catalogue would silently
// overwrite each other's work. The first start on a folder takes a lock in
// it and listens under a name made from the folder; a second start on the
// same folder finds the lock, asks the first to bring its window to the
// front and ends without writing anything. A lock left by a killed process
// is stale and taken over; after a normal exit nothing of it is left.
class KatalogSperre final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KatalogSperre)

public:
    enum class Ergebnis {
        Gesperrt,   // this process is the catalogue's one writer
        SchonOffen, // another running Kalvoren holds the catalogue
        OhneSperre, // no lock can be made there (a folder the user cannot write)
    };

    explicit KatalogSperre(const QString &ordner, QObject *parent = nullptr);
    ~KatalogSperre() override;

    // Takes the lock; once held, listens for later starts on the same folder.
    Ergebnis sperre();

    // For a second start: asks the running program to bring its window to
    // the front, handing it the launcher's identity. False when it did not
    // answer.
    bool weckeLaufende(const Startkennung &kennung = {});

    // Gives the lock up and stops listening.
    void gibFrei();

    // The lock file's name inside the catalogue's folder.
    static const QString DateiName;

    // The message of a second start whose running program did not answer.
    static QString LaeuftSchonText(const QString &ordner);

signals:
    // A later start on this folder asks for the window, with its
    // launcher's identity.
    void zeigen(const Startkennung &kennung);

private:
    void neueVerbindung();
    void liesBitte(int verbindung);
    void schliesse(int verbindung);

    QLockFile lock;
    QByteArray pfad; // of the listening socket
    int server = -1;
    std::unique_ptr<QSocketNotifier> serverMelder;
    struct Verbindung
    {
        std::unique_ptr<QSocketNotifier> melder;
        QByteArray gelesen;
    };
    std::map<int, Verbindung> verbindungen;
};
