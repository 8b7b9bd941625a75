// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// "Sicherung wiederherstellen": the list of backups, and the restore as one
// step whose undo and redo give back the files byte for byte.
#include "core/katalogstand.h"
#include "core/sicherung.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QUndoStack>

namespace {


// The files before, as another writer left them: bare LF line ends and a
// time without its leading zero, which the program itself never writes.
const QByteArray SenderVorher = "ARD\nZDF\n";
const QByteArray KassettenVorher = "Spielfilme\n0:05\n04:00\n 1\nCasablanca\nARD\n01:42\n\n";
// A backup as the program wrote it, one written elsewhere, and a damaged one.
const QByteArray SenderA = "ARD\r\nZDF\r\nArte\r\n";
const QByteArray KassettenA = "Urlaub\r\n20:15\r\n03:00\r\n 2\r\nFilm 1\r\nARD\r\n01:30\r\n\r\n"
                              "Film 2\r\nArte\r\n00:45\r\nÜber\r\n";
const QByteArray SenderB = "RTL\n";
const QByteArray KassettenB = "Krimis\n0:00\n4:00\n0\nNoch eine\n0:00\n1:00\n0\n";

QStringList Zeilen(QTreeWidget *liste)
{
    QStringList z;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        QStringList zellen;
        for (int s = 0; s < liste->columnCount(); ++s)
            zellen << liste->topLevelItem(i)->text(s);
        z << zellen.join(u'|');
    }
    return z;
}

class SicherungDialog : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        u.verlauf = verlauf.get();
        LegeDateiAn(SenderDatei, SenderVorher);
        LegeDateiAn(KassettenDatei, KassettenVorher);
        ASSERT_TRUE(LoadSender(*katalog, plattform) && LoadKassetten(*katalog, plattform));
        katalog->Kassetten[1].ReadOnly = true;
        ordnerPfad = QDir::cleanPath(ordner.path());
    }

    void Sicherung(const char *name, const QByteArray &sender, const QByteArray &kassetten)
    {
        const QString pfad = ordnerPfad + QStringLiteral("/Sicherungen/") + S(name);
        ASSERT_TRUE(QDir().mkpath(pfad));
        for (const auto &[datei, bytes] :
             {std::pair(SenderDatei, sender), std::pair(KassettenDatei, kassetten)}) {
            QFile f(pfad + u'/' + datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
    }

    void Beispiele()
    {
        Sicherung("2026-12-12 20-15-00", SenderA, KassettenA);
        Sicherung("2026-12-13 09-30-00", SenderA, "Kaputt\r\n25:00\r\n");
        Sicherung("2026-11-01 08-00-05", SenderB, KassettenB);
    }

    QString ordnerPfad;
    std::unique_ptr<QUndoStack> verlauf{NeuerVerlauf(nullptr)};
};

} // namespace

TEST_F(SicherungDialog, ListetNeuesteZuerstUndBeschaedigteNichtWaehlbar)
{
    Beispiele();
    const QByteArray vorher = Datei(SenderDatei) + Datei(KassettenDatei);
    Bediene([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), S("Sicherung wiederherstellen"));
        auto *liste = Kind<QTreeWidget>(d, "Liste1");
        QStringList kopf;
        for (int s = 0; s < liste->columnCount(); ++s)
            kopf << liste->headerItem()->text(s);
        EXPECT_EQ(kopf.join(u'|'), S("Datum|Kassetten|Filme|Sender|Unterschied"));
        // To the second, and what each holds against the catalogue now
        // (Spielfilme with one film; ARD, ZDF).
        EXPECT_EQ(Zeilen(liste),
                  (QStringList{S("13.12.2026 09:30:00|beschädigt|||"),
                               S("12.12.2026 20:15:00|1|2|3|1 Film mehr, 1 Sender mehr, "
                                 "„Urlaub“ dazu, ohne „Spielfilme“"),
                               S("01.11.2026 08:00:05|2|0|1|1 Kassette mehr, 1 Film weniger, "
                                 "1 Sender weniger, „Krimis“ dazu, „Noch eine“ dazu, ohne "
                                 "„Spielfilme“")}));
        // A difference cut by its column shows whole where the mouse rests.
        EXPECT_EQ(liste->topLevelItem(2)->toolTip(4), liste->topLevelItem(2)->text(4));
        EXPECT_EQ(TabReihenfolge(d), (QStringList{S("Liste1"), S("Command1"), S("Command2")}));
        // The newest that can be restored is proposed; the damaged one is
        // out of reach of the keyboard.
        EXPECT_EQ(liste->currentItem(), liste->topLevelItem(1));
        QTest::keyClick(liste, Qt::Key_Down);
        EXPECT_EQ(liste->currentItem(), liste->topLevelItem(2));
        QTest::keyClick(liste, Qt::Key_Up);
        QTest::keyClick(liste, Qt::Key_Up);
        EXPECT_EQ(liste->currentItem(), liste->topLevelItem(1));
        EXPECT_TRUE(Kind<QPushButton>(d, "Command1")->isEnabled());
        liste->setCurrentItem(liste->topLevelItem(0));
        EXPECT_FALSE(liste->topLevelItem(0)->isSelected());
        // A double-click on it does not restore the one still selected.
        const QRect beschaedigt = liste->visualItemRect(liste->topLevelItem(0));
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, beschaedigt.center());
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    SicherungWiederherstellen_Click(u);
    EXPECT_TRUE(plattform.fragen.empty());
    EXPECT_EQ(Datei(SenderDatei) + Datei(KassettenDatei), vorher);
    EXPECT_EQ(verlauf->count(), 0);
}

// A backup of what is there now reads "gleich"; the window can be resized
// and keeps its size.
TEST_F(SicherungDialog, GleichUndGroesseBleibt)
{
    QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren")).clear();
    Sicherung("2026-12-13 18-40-06", SenderVorher, KassettenVorher);
    QSize neu;
    Bediene([&](QDialog &d) {
        auto *liste = Kind<QTreeWidget>(d, "Liste1");
        EXPECT_EQ(Zeilen(liste), QStringList{S("13.12.2026 18:40:06|1|1|2|gleich")});
        EXPECT_FALSE(d.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        EXPECT_LT(d.minimumWidth(), d.width());
        neu = QSize((d.minimumWidth() + d.width()) / 2, d.height() + 20);
        d.resize(neu);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    SicherungWiederherstellen_Click(u);
    Bediene([&](QDialog &d) {
        EXPECT_EQ(d.size(), neu);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    SicherungWiederherstellen_Click(u);
}

TEST_F(SicherungDialog, OhneSicherungen)
{
    Bediene([](QDialog &d) {
        auto *liste = Kind<QTreeWidget>(d, "Liste1");
        EXPECT_EQ(Zeilen(liste), QStringList{S("Keine Sicherungen vorhanden.||||")});
        EXPECT_FALSE(Kind<QPushButton>(d, "Command1")->isEnabled());
        QTest::keyClick(liste, Qt::Key_Return); // Enter does nothing while disabled
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    SicherungWiederherstellen_Click(u);
    EXPECT_TRUE(plattform.fragen.empty());
}

// The restore asks first, then puts the backup's very bytes in place; undo
// and redo give back the bytes on either side; the first change of a
// session backs up the files it replaces.
TEST_F(SicherungDialog, WiederherstellenRueckgaengigUndWiederholen)
{
    Beispiele();
    const KatalogStand standVorher = StandVon(*katalog);
    SicherungsSitzung sitzung;

    struct Fall
    {
        const char *name;
        int tastenRunter;
        QByteArray sender, kassetten;
        QString datum;
    };
    // In the second round the session's own backup is the newest and
    // proposed; Down passes over the damaged one.
    for (const Fall &fall :
         {Fall{"von uns geschrieben", 0, SenderA, KassettenA, S("12.12.2026 20:15:00")},
          Fall{"anderswo geschrieben", 2, SenderB, KassettenB, S("01.11.2026 08:00:05")}}) {
        SCOPED_TRACE(fall.name);
        plattform.fragen.clear();
        plattform.frageAntworten = {false, true};
        ansicht = ZaehlAnsicht();
        katalog->AktKassette = 1;
        Bediene([&](QDialog &d) {
            auto *liste = Kind<QTreeWidget>(d, "Liste1");
            for (int i = 0; i < fall.tastenRunter; ++i)
                QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return); // "Abbrechen" in the question
            EXPECT_TRUE(d.isVisible());
            QTest::keyClick(liste, Qt::Key_Return); // "Ersetzen"
        });
        SicherungWiederherstellen_Click(u);
        ASSERT_EQ(plattform.fragen.size(), 2u);
        EXPECT_EQ(plattform.fragen[0].text,
                  S("Den Katalog durch die Sicherung vom ") + fall.datum + S(" ersetzen?"));
        EXPECT_EQ(plattform.fragen[0].ja, S("Ersetzen"));
        EXPECT_EQ(plattform.fragen[0].nein, S("Abbrechen"));

        EXPECT_EQ(Datei(SenderDatei), fall.sender);
        EXPECT_EQ(Datei(KassettenDatei), fall.kassetten);
        EXPECT_GE(ansicht.showKassetten, 1);
        EXPECT_EQ(ansicht.gewaehlt.back(), std::pair(0, 0));
        auto geladen = std::make_unique<Katalog>();
        ASSERT_TRUE(LeseSender(fall.sender, *geladen)
                    && LeseKassetten(fall.kassetten, *geladen, nullptr));
        EXPECT_TRUE(GleicherStand(StandVon(*katalog), StandVon(*geladen)));
        EXPECT_EQ(verlauf->undoText(), S("Sicherung vom ") + fall.datum + S(" wiederherstellen"));

        verlauf->undo();
        EXPECT_EQ(Datei(SenderDatei), SenderVorher);
        EXPECT_EQ(Datei(KassettenDatei), KassettenVorher);
        EXPECT_TRUE(GleicherStand(StandVon(*katalog), standVorher)) << "mit dem Schreibschutz";
        verlauf->redo();
        EXPECT_EQ(Datei(SenderDatei), fall.sender);
        EXPECT_EQ(Datei(KassettenDatei), fall.kassetten);
        verlauf->undo();
    }
    EXPECT_TRUE(plattform.meldungen.empty());

    // One backup of the session, made before the first restore: the files
    // it replaced.
    const QStringList liste = Sicherungen(ordnerPfad);
    ASSERT_EQ(liste.size(), 4);
    const SicherungsInhalt neueste = LiesSicherung(ordnerPfad, liste.first());
    EXPECT_EQ(neueste.sender, SenderVorher);
    EXPECT_EQ(neueste.kassetten, KassettenVorher);

    // Restoring what is there already, write protection included, is no step.
    katalog->Kassetten[1].ReadOnly = false;
    ASSERT_TRUE(verlauf->canRedo());
    plattform.frageAntworten = {true};
    Bediene([](QDialog &d) { QTest::keyClick(Kind<QTreeWidget>(d, "Liste1"), Qt::Key_Return); });
    SicherungWiederherstellen_Click(u);
    EXPECT_EQ(Datei(KassettenDatei), KassettenVorher);
    EXPECT_TRUE(verlauf->canRedo()) << "a new step would have dropped the redo";
    EXPECT_EQ(verlauf->index(), 0);
}
