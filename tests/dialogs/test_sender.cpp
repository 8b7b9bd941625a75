// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dialogstil.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/core/drucken.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

const QString GibtEsSchon = QStringLiteral("Es gibt bereits einen Sender mit diesem Namen.");
const QString InBenutzung = QStringLiteral(
    "Der Sender wird zur Zeit in einem gespeicherten Film benutzt, und kann daher nicht "
    "geklöscht werden.");

// Fixture for the station commands, with helpers that fill the catalogue's station list directly,
// read it back in order, and put a film that names a station onto a cassette of its own.
class SenderTest : public BefehlsTest
{
protected:
    // Adds the names in the given order, so the first name becomes entry 1 of SenderListe.
    void Sender(const QStringList &namen)
    {
        for (const QString &n : namen)
            katalog->AddSender(n);
    }

    // Reads entries 1 through AnzSender, because SenderListe is indexed from 1 and entry 0 is
    // never part of the list.
    QStringList Sender() const
    {
        QStringList namen;
        for (int i = 1; i <= katalog->AnzSender; ++i)
            namen << katalog->SenderListe[i];
        return namen;
    }

    // A film on a new cassette that names station sender.
    void FilmMit(const QString &sender, bool schreibgeschuetzt = false)
    {
        // AddKassette appends, so AnzKassetten is then the index of the new cassette and the film
        // is placed on it; each call therefore uses a fresh cassette.
        katalog->AddKassette(QStringLiteral("K"), Zeit{}, Zeit{1, 0});
        katalog->AddFilm(katalog->AnzKassetten, Zeit{0, 30}, QStringLiteral("F"), sender,
                         QString());
        // The flag is set after AddFilm, so the film is already stored when the cassette becomes
        // write-protected.
        katalog->Kassetten[katalog->AnzKassetten].ReadOnly = schreibgeschuetzt;
    }
};

// Both commands refuse at their limit before a dialog opens, and write nothing.
TEST_F(SenderTest, GrenzenWerdenVorDemDialogGeprueft)
{
    // With no stations at all, the delete command must refuse with an error message instead of
    // opening an empty list.
    EXPECT_FALSE(OeffneteDialog([&] { LoeschenSender_Click(u); }));
    EXPECT_EQ(
        plattform.meldungen,
        (std::vector<FakePlattform::Meldung>{
            {Fehler,
             QStringLiteral("Es sind keine Sender vorhanden, die gelöscht werden können.")}}));

    // Fills the list to 99, one below the limit, so the 100th name can still be added through the
    // dialog.
    for (int i = 1; i <= 99; ++i)
        katalog->AddSender(QStringLiteral("S%1").arg(i));
    Bediene([](QDialog &d) {
        Tippe(Kind<QLineEdit>(d, "Text1"), QStringLiteral("S100"));
        QTest::mouseClick(Kind<QPushButton>(d, "Command1"), Qt::LeftButton);
    });
    NeuSender_Click(u);
    // The 100th add succeeds, so the limit of 100 is inclusive.
    EXPECT_EQ(katalog->AnzSender, 100);
    EXPECT_EQ(katalog->SenderListe[100], QStringLiteral("S100"));
    // One line per station in the station file, hence exactly 100 newlines.
    EXPECT_EQ(Datei(SenderDatei).count('\n'), 100);

    // The file is removed so that the check below shows the refused command wrote nothing.
    QFile::remove(katalog->AppPfad + SenderDatei);
    plattform.meldungen.clear();
    // At 100 stations the new-station command refuses before any dialog opens.
    EXPECT_FALSE(OeffneteDialog([&] { NeuSender_Click(u); }));
    EXPECT_EQ(
        plattform.texte(),
        std::vector<QString>{QStringLiteral("Es können maximal nur 100 Sender erstellt werden.")});
    EXPECT_EQ(katalog->AnzSender, 100);
    EXPECT_TRUE(Datei(SenderDatei).isNull());
    // A refusal asks the main window for no refresh of either view.
    EXPECT_EQ(ansicht.showKassetten + ansicht.aktListView, 0);
}

TEST_F(SenderTest, NeuerSenderDialogOeffnetLeer)
{
    Bediene([](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("NeuSenderForm"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("neuen Sender"));
        // The dialog has exactly its design size, converted by ImDialog, and cannot be resized
        // because its minimum and maximum sizes are equal.
        EXPECT_EQ(d.size(), ImDialog(d, QRect(0, 0, 2955, 915)).size());
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        const Qt::WindowFlags f = d.windowFlags();
        EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(f
                     & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                        | Qt::WindowContextHelpButtonHint));
        EXPECT_EQ(d.frameGeometry().center(), d.screen()->availableGeometry().center());

        auto *label = Kind<QLabel>(d, "Label1");
        auto *text1 = Kind<QLineEdit>(d, "Text1");
        auto *ok = Kind<QPushButton>(d, "Command1");
        auto *abbrechen = Kind<QPushButton>(d, "Command2");
        EXPECT_EQ(label->text(), QStringLiteral("Name:"));
        EXPECT_EQ(label->buddy(), text1);
        // A screen reader announces the line edit by its buddy label's caption.
        EXPECT_EQ(Vorgelesen(text1), QStringLiteral("Name:"));
        EXPECT_EQ(label->geometry(), ImDialog(d, QRect(120, 120, 615, 255)));
        EXPECT_EQ(text1->geometry(), ImDialog(d, QRect(840, 120, 2055, 285)));
        EXPECT_EQ(ok->geometry(), ImDialog(d, QRect(120, 480, 1335, 375)));
        EXPECT_EQ(abbrechen->geometry(), ImDialog(d, QRect(1560, 480, 1335, 375)));
        EXPECT_TRUE(text1->text().isEmpty());
        EXPECT_TRUE(text1->alignment() & Qt::AlignRight);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_EQ(abbrechen->text(), QStringLiteral("Abbrechen"));
        // OK starts disabled because the box starts empty.
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(ok->isDefault());
        EXPECT_TRUE(abbrechen->autoDefault());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(QApplication::focusWidget(), text1);
        EXPECT_EQ(TabReihenfolge(d),
                  (QStringList{QStringLiteral("Text1"), QStringLiteral("Command1"),
                               QStringLiteral("Command2")}));
        d.reject();
    });
    NeuSender_Click(u);
}

// OK is enabled exactly while the trimmed name is not empty; the name is
// stored trimmed.
TEST_F(SenderTest, NameWirdGetrimmt)
{
    // Each case pairs a typed text with whether OK should then be enabled.
    struct Fall
    {
        QString eingabe;
        bool okAn;
    };
    const Fall faelle[] = {{QStringLiteral(" "), false},
                           {QStringLiteral("   "), false},
                           {QStringLiteral("  ARD  "), true},
                           {QStringLiteral("\u00a0"), true}}; // only U+0020 is trimmed
    for (const Fall &f : faelle) {
        Bediene([&f](QDialog &d) {
            auto *text1 = Kind<QLineEdit>(d, "Text1");
            Tippe(text1, f.eingabe);
            EXPECT_EQ(Kind<QPushButton>(d, "Command1")->isEnabled(), f.okAn)
                << qPrintable(f.eingabe);
            QTest::keyClick(text1, Qt::Key_Return);
            // Enter accepts the dialog only while OK is enabled; otherwise the dialog stays open.
            EXPECT_EQ(d.isVisible(), !f.okAn) << "Enter with OK disabled does nothing";
            // A dialog left open is closed with Escape so that NeuSender_Click can return.
            if (d.isVisible())
                QTest::keyClick(text1, Qt::Key_Escape);
        });
        // Bediene sets up the handler for the next dialog, so the command runs once per case.
        NeuSender_Click(u);
    }
    // Only the two cases with OK enabled stored a station, and "  ARD  " was stored as "ARD".
    EXPECT_EQ(Sender(), (QStringList{QStringLiteral("ARD"), QStringLiteral("\u00a0")}));
    // Lines end in CRLF, and the no-break space is written as the single byte 0xA0.
    EXPECT_EQ(Datei(SenderDatei), QByteArray("ARD\r\n\xa0\r\n"));
    EXPECT_TRUE(plattform.meldungen.empty());
}

// A refused name leaves the dialog open with the text as typed; only exact
// equality counts.
TEST_F(SenderTest, DoppelterNameWirdAbgelehnt)
{
    Sender({QStringLiteral("Kanal 1")});
    Bediene([this](QDialog &d) {
        auto *text1 = Kind<QLineEdit>(d, "Text1");
        auto *ok = Kind<QPushButton>(d, "Command1");
        // Both names trim to the existing "Kanal 1" and are refused, even though they differ from
        // it as typed.
        for (const QString &name : {QStringLiteral("Kanal 1 "), QStringLiteral(" Kanal 1")}) {
            text1->clear();
            Tippe(text1, name);
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            // The box keeps the refused text untrimmed, so the user can correct it.
            EXPECT_EQ(text1->text(), name);
            EXPECT_EQ(katalog->AnzSender, 1);
        }
        text1->clear();
        // Differs only in case, and is accepted because the duplicate check compares
        // case-sensitively.
        Tippe(text1, QStringLiteral("kanal 1"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    NeuSender_Click(u);
    // One error message for each of the two refused names.
    EXPECT_EQ(plattform.meldungen, (std::vector<FakePlattform::Meldung>(2, {Fehler, GibtEsSchon})));
    EXPECT_EQ(Sender(), (QStringList{QStringLiteral("Kanal 1"), QStringLiteral("kanal 1")}));
    EXPECT_EQ(Datei(SenderDatei), QByteArray("Kanal 1\r\nkanal 1\r\n"));
}

TEST_F(SenderTest, LoeschenDialogOeffnetMitErstemSender)
{
    // "B & C" checks that the ampersand appears as written in the list.
    Sender({QStringLiteral("A"), QStringLiteral("B & C"), QStringLiteral("D")});
    Bediene([](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("SenderLoeschen"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Sender löschen"));
        // As designed, or wider where the title needs it.
        EXPECT_EQ(d.height(), ImDialog(d, QRect(0, 0, 2175, 4560)).height());
        EXPECT_GE(d.width(), ImDialog(d, QRect(0, 0, 2175, 4560)).width());
        auto *label = Kind<QLabel>(d, "Label1");
        auto *list = Kind<QListWidget>(d, "List1");
        auto *loeschen = Kind<QPushButton>(d, "Command1");
        auto *abbrechen = Kind<QPushButton>(d, "Command2");
        EXPECT_EQ(label->text(),
                  QStringLiteral("Wählen sie bitte den Sender aus, der gelöscht werden soll:"));
        EXPECT_TRUE(label->wordWrap());
        // The list is announced by the caption above it.
        EXPECT_EQ(Vorgelesen(list), label->text());
        EXPECT_EQ(label->geometry(), ImDialog(d, QRect(120, 120, 1935, 600)));
        EXPECT_EQ(list->geometry(), ImDialog(d, QRect(120, 720, 1935, 2790)));
        EXPECT_EQ(loeschen->geometry(), ImDialog(d, QRect(120, 3600, 1935, 375)));
        EXPECT_EQ(abbrechen->geometry(), ImDialog(d, QRect(120, 4080, 1935, 375)));
        EXPECT_EQ(loeschen->text(), QStringLiteral("Löschen"));
        EXPECT_TRUE(loeschen->isDefault());
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("B & C"));
        // The first entry is selected when the dialog opens.
        EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem *>{list->item(0)});
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(TabReihenfolge(d),
                  (QStringList{QStringLiteral("List1"), QStringLiteral("Command1"),
                               QStringLiteral("Command2")}));
        // A Ctrl+click on the selected entry leaves it selected.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(0)).center());
        // A Ctrl+click does not clear the selection, so Löschen always has a station to act on.
        EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem *>{list->item(0)});
        d.reject();
    });
    LoeschenSender_Click(u);
}

TEST_F(SenderTest, ZweiterVonFuenfWirdGeloescht)
{
    Sender({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
            QStringLiteral("E")});
    Bediene([](QDialog &d) {
        auto *list = Kind<QListWidget>(d, "List1");
        // Down moves from the preselected row 0 to "B", and Return triggers the default Löschen
        // button.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    LoeschenSender_Click(u);
    EXPECT_EQ(Sender(),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D"),
                           QStringLiteral("E")}));
    // After the deletion the file is rewritten with the four stations that remain.
    EXPECT_EQ(Datei(SenderDatei), QByteArray("A\r\nC\r\nD\r\nE\r\n"));
    EXPECT_TRUE(plattform.meldungen.empty());
    EXPECT_EQ(ansicht.showKassetten + ansicht.aktListView, 0);
}

// Every stored film counts, also one on a write-protected cassette; a film
// slot beyond its cassette's count does not.
TEST_F(SenderTest, BenutzterSenderBleibt)
{
    Sender({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Each FilmMit call adds a new cassette, so the films for A, B and C go on cassettes 1, 2 and
    // 3.
    FilmMit(QStringLiteral("A"));
    FilmMit(QStringLiteral("B"), true);
    FilmMit(QStringLiteral("C"));
    // Removes the last film from cassette 3, so no stored film names C any longer and only C can
    // be deleted.
    katalog->RemoveLastFilm(3);
    Bediene([this](QDialog &d) {
        auto *list = Kind<QListWidget>(d, "List1");
        auto *loeschen = Kind<QPushButton>(d, "Command1");
        // Rows 0 and 1, A and B, are refused: the dialog stays open and the count stays 3.
        for (int zeile : {0, 1}) {
            list->setCurrentRow(zeile);
            QTest::mouseClick(loeschen, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(katalog->AnzSender, 3);
        }
        // Row 2, C, is no longer in use and is deleted, which closes the dialog.
        list->setCurrentRow(2);
        QTest::mouseClick(loeschen, Qt::LeftButton);
    });
    LoeschenSender_Click(u);
    // One "in use" message for A and one for B, the station on a write-protected cassette.
    EXPECT_EQ(plattform.meldungen, (std::vector<FakePlattform::Meldung>(2, {Fehler, InBenutzung})));
    EXPECT_EQ(Sender(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// Abbrechen, Esc and the close box store nothing, yet the command rewrites
// "Sender.dat" from the catalogue all the same.
TEST_F(SenderTest, AbbrechenSchreibtDieDateiNeu)
{
    // The three ways of closing a dialog without confirming it.
    enum Weg { Abbrechen, Esc, Schliessfeld };
    Sender({QStringLiteral("A"), QStringLiteral("B")});
    for (const bool loeschen : {false, true}) {
        for (const Weg weg : {Abbrechen, Esc, Schliessfeld}) {
            // Seeds the file with content that differs from the catalogue, so that a rewrite can
            // be detected.
            LegeDateiAn(SenderDatei, "alt\r\n");
            Bediene([weg](QDialog &d) {
                // Uses findChild rather than Kind because the delete dialog has no Text1; typing X
                // in the new-station dialog shows that a cancelled name is not stored.
                if (auto *text1 = d.findChild<QLineEdit *>(QStringLiteral("Text1")))
                    Tippe(text1, QStringLiteral("X"));
                if (weg == Abbrechen)
                    QTest::mouseClick(Kind<QPushButton>(d, "Command2"), Qt::LeftButton);
                else if (weg == Esc)
                    QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
                else
                    d.close();
            });
            loeschen ? LoeschenSender_Click(u) : NeuSender_Click(u);
            // Streaming loeschen and weg names the combination that failed.
            EXPECT_EQ(Datei(SenderDatei), QByteArray("A\r\nB\r\n")) << loeschen << weg;
        }
    }
    // None of the six cancellations changed the catalogue's stations.
    EXPECT_EQ(Sender(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(plattform.meldungen.empty());
}

} // namespace
