// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's identity on its way from a second start to the running
// program: the request line and its reading, and the whole way through the
// catalogue lock's socket.
#include "mainwindow/katalogsperre.h"
#include "mainwindow/startmeldung.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

TEST(Startkennung, BitteUndIhrLesenGebenDieKennungenUnveraendertWieder)
{
    const struct
    {
        Startkennung kennung;
        QByteArray bitte;
    } faelle[] = {
        {{}, "zeigen\n"}, // as every earlier version asked
        {{"xfce4-panel-1234-rechner-kalvoren-0_TIME98765", {}},
         "zeigen DESKTOP_STARTUP_ID=xfce4-panel-1234-rechner-kalvoren-0_TIME98765\n"},
        {{{}, "a1b2-c3"}, "zeigen XDG_ACTIVATION_TOKEN=a1b2-c3\n"},
        {{"id mit Leerzeichen=und%", "tok\xc3\xa4n"},
         "zeigen DESKTOP_STARTUP_ID=id%20mit%20Leerzeichen%3Dund%25 "
         "XDG_ACTIVATION_TOKEN=tok%C3%A4n\n"},
    };
    for (const auto &fall : faelle) {
        EXPECT_EQ(fall.kennung.Bitte(), fall.bitte);
        const std::optional<Startkennung> zurueck = Startkennung::AusBitte(fall.bitte);
        ASSERT_TRUE(zurueck) << fall.bitte.constData();
        EXPECT_EQ(*zurueck, fall.kennung) << fall.bitte.constData();
    }
}

TEST(Startkennung, KeineBitteWirdNichtGelesen)
{
    for (const char *zeile : {
             "zeigen",                                           // no line end yet
             "zeigen\n\n", "zeigen\nzeigen\n",                   // more than one line
             "Zeigen\n", "zeige\n", "\n", " zeigen\n",           // another word
             "zeigen \n", "zeigen FOO=1\n",                      // an unknown name
             "zeigen DESKTOP_STARTUP_ID\n",                      // no value
             "zeigen DESKTOP_STARTUP_ID=\n",                     // an empty one
             "zeigen DESKTOP_STARTUP_ID=a DESKTOP_STARTUP_ID=b\n", // twice
             "zeigen XDG_ACTIVATION_TOKEN=a%0Ab\n",              // a line end inside
             "zeigen XDG_ACTIVATION_TOKEN=a%1Bb\n",              // a control character
         })
        EXPECT_FALSE(Startkennung::AusBitte(zeile)) << zeile;
}

TEST(Startkennung, AusDerUmgebungNurBrauchbareWerte)
{
    qputenv("DESKTOP_STARTUP_ID", "kde-1_TIME5");
    qputenv("XDG_ACTIVATION_TOKEN", "zwei\nzeilen");
    EXPECT_EQ(Startkennung::AusUmgebung(), (Startkennung{"kde-1_TIME5", {}}));
    qunsetenv("DESKTOP_STARTUP_ID");
    qputenv("XDG_ACTIVATION_TOKEN", "t-1");
    EXPECT_EQ(Startkennung::AusUmgebung(), (Startkennung{{}, "t-1"}));
    qunsetenv("XDG_ACTIVATION_TOKEN");
    EXPECT_EQ(Startkennung::AusUmgebung(), Startkennung{});
}

// A second start on the same folder, in a thread of its own, reaches the
// running one's socket; the running one gets the identity and answers.
TEST(Startkennung, ErreichtDasLaufendeProgrammUeberDenSocket)
{
    int argc = 1;
    char name[] = "test_startmeldung";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir laufzeit, ordner;
    ASSERT_TRUE(laufzeit.isValid() && ordner.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
    QFile::setPermissions(laufzeit.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    KatalogSperre laufende(ordner.path());
    ASSERT_EQ(laufende.sperre(), KatalogSperre::Ergebnis::Gesperrt);
    std::optional<Startkennung> erhalten;
    QEventLoop schleife;
    QObject::connect(&laufende, &KatalogSperre::zeigen, [&](const Startkennung &k) {
        erhalten = k;
    });

    const Startkennung gesandt{"launcher-7_TIME42", "token-7"};
    bool beantwortet = false;
    std::thread zweiter([&] {
        KatalogSperre zweite(ordner.path());
        if (zweite.sperre() == KatalogSperre::Ergebnis::SchonOffen)
            beantwortet = zweite.weckeLaufende(gesandt);
        QMetaObject::invokeMethod(&schleife, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer::singleShot(10000, &schleife, &QEventLoop::quit);
    schleife.exec();
    zweiter.join();

    EXPECT_TRUE(beantwortet);
    ASSERT_TRUE(erhalten);
    EXPECT_EQ(*erhalten, gesandt);
}
