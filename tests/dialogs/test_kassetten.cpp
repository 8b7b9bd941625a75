// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dialogstil.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"
#include "tests/core/drucken.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// The commands' error texts are compared with these character for character, so any change to a
// command's wording must also be made here.
const QString KeineKassette = QStringLiteral("Sie müssen eine Kassette auswählen.");
const QString Schreibgeschuetzt = QStringLiteral(
    "An dieser Kassette können keine Änderungen vorgenommen werden, das die Kassette "
    "schreibgeschützt ist.");


// Replaces the text of a box the way a user does: select it all, then type.
void Ersetze(QLineEdit *box, const QString &text)
{
    // Select all first so that typing replaces the old text instead of adding to it. An empty
    // replacement types nothing, so Delete removes the selected text instead.
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        Tippe(box, text);
}

// Adds helpers to the command fixture that fill the catalogue and read back each cassette together
// with its first film.
class KassettenTest : public BefehlsTest
{
protected:
    // Cassette "K<n>" with one film "F<n>" for each n, as the loader leaves them.
    void Kassetten(int anzahl)
    {
        // Cassettes and films count from 1. Cassette n starts at minute n and lasts 3:00. For
        // example, n = 5 gives "K5" starting at 00:05, which the delete test later finds in the
        // file.
        for (int n = 1; n <= anzahl; ++n) {
            katalog->AddKassette(QStringLiteral("K%1").arg(n), Zeit{0, qint16(n)}, Zeit{3, 0});
            // The first argument picks cassette n, so each cassette holds exactly one film of
            // length 1:00 on "ARD", and Namen can tell whether films moved with their cassette.
            katalog->AddFilm(n, Zeit{1, 0}, QStringLiteral("F%1").arg(n), QStringLiteral("ARD"),
                             QString());
        }
    }

    // Builds one "cassette/first film" entry per cassette. Comparing the list therefore checks
    // both the order of the cassettes and that each film stayed with its own cassette.
    QStringList Namen() const
    {
        QStringList namen;
        // Runs from 1 up to and including AnzKassetten, matching the 1-based arrays.
        for (int k = 1; k <= katalog->AnzKassetten; ++k)
            namen << katalog->Kassetten[k].Name + QLatin1Char('/') + katalog->Filme[k][1].Name;
        return namen;
    }
};

// The three refusals show one message each and touch nothing.
TEST_F(KassettenTest, VerweigerteBefehleTunNichts)
{
    // One refused call: the command to run, the selected cassette (0 means none), whether cassette
    // 1 is protected, and the single error message expected.
    struct Fall
    {
        void (*befehl)(Umgebung &);
        int akt;
        bool schutz;
        QString meldung;
    };
    // The second case deletes with nothing selected while cassette 1 is protected. Its expected
    // message is the missing-selection one, so the selection is checked before the protection.
    const Fall faelle[] = {{SetKassettenEigenschaften_Click, 0, false, KeineKassette},
                           {LoeschenKassette_Click, 0, true, KeineKassette},
                           {LoeschenKassette_Click, 1, true, Schreibgeschuetzt}};
    Kassetten(1);
    for (const Fall &f : faelle) {
        // Cleared per case so that each comparison sees only the message of its own call.
        plattform.meldungen.clear();
        katalog->AktKassette = qint16(f.akt);
        katalog->Kassetten[1].ReadOnly = f.schutz;
        EXPECT_FALSE(OeffneteDialog([&] { f.befehl(u); }));
        EXPECT_EQ(plattform.meldungen, (std::vector<FakePlattform::Meldung>{{Fehler, f.meldung}}));
        EXPECT_EQ(katalog->AnzKassetten, 1);
    }
    // A null file shows that no refusal wrote the cassette file. The zero sum shows that none of
    // them refreshed the list or changed the list selection.
    EXPECT_TRUE(Datei(KassettenDatei).isNull());
    EXPECT_EQ(ansicht.showKassetten + ansicht.aktListView, 0);
}

TEST_F(KassettenTest, HundertsteKassetteGehtDieNaechsteNicht)
{
    // 99 cassettes, so the one added through the dialog reaches the limit of 100 exactly.
    Kassetten(99);
    // The handler passed to Bediene drives the dialog that the next command opens. Here it types a
    // name and clicks OK.
    Bediene([](QDialog &d) {
        Tippe(Kind<QLineEdit>(d, "Text1"), QStringLiteral("K100"));
        QTest::mouseClick(Kind<QPushButton>(d, "Command1"), Qt::LeftButton);
    });
    NeuKassette_Click(u);
    EXPECT_EQ(katalog->AnzKassetten, 100);
    EXPECT_EQ(ansicht.showKassetten, 1);

    // The successful call wrote the file. Removing it lets the null check below show that the
    // refused 101st call writes nothing.
    QFile::remove(katalog->AppPfad + KassettenDatei);
    EXPECT_FALSE(OeffneteDialog([&] { NeuKassette_Click(u); }));
    EXPECT_EQ(plattform.texte(),
              std::vector<QString>{S("Es können maximal nur 100 Kassetten erstellt werden.")});
    EXPECT_EQ(katalog->AnzKassetten, 100);
    EXPECT_TRUE(Datei(KassettenDatei).isNull());
    EXPECT_EQ(ansicht.showKassetten, 1);
}

// What both dialogs share, as each should look once it is open.
void PruefeGemeinsames(QDialog &d)
{
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_FALSE(d.windowFlags()
                 & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                    | Qt::WindowContextHelpButtonHint));
    // The frame is centred on the screen's available area, not on a parent window.
    EXPECT_EQ(d.frameGeometry().center(), d.screen()->availableGeometry().center());
    // One control: its object name, its expected caption (or nullptr where the text is checked
    // elsewhere, as for the boxes and echoes), and its place in twips, which ImDialog converts to
    // pixels.
    struct Teil
    {
        const char *name;
        const char *text;
        QRect twips;
    };
    // The echo labels sit beside the time boxes. For example, Text2 spans x 960 to 2175 twips, and
    // Label3 starts at 2280, leaving a gap of 105.
    const Teil teile[] = {
        {"Label1", "Name:", {120, 120, 840, 255}},   {"Label2", "Startzeit:", {120, 480, 840, 255}},
        {"Label3", nullptr, {2280, 480, 1095, 255}}, {"Label4", "Länge:", {120, 840, 840, 255}},
        {"Label5", nullptr, {2280, 840, 1095, 255}}, {"Text1", nullptr, {960, 120, 2415, 285}},
        {"Text2", nullptr, {960, 480, 1215, 285}},   {"Text3", nullptr, {960, 840, 1215, 285}}};
    for (const Teil &t : teile) {
        QWidget *w = Kind<QWidget>(d, t.name);
        EXPECT_EQ(w->geometry(), ImDialog(d, t.twips)) << t.name;
        if (t.text) {
            EXPECT_EQ(Kind<QLabel>(d, t.name)->text(), S(t.text));
        }
    }
    // Each caption is the buddy of the box to its right, which ties the caption to that box.
    EXPECT_EQ(Kind<QLabel>(d, "Label1")->buddy(), Kind<QLineEdit>(d, "Text1"));
    EXPECT_EQ(Kind<QLabel>(d, "Label2")->buddy(), Kind<QLineEdit>(d, "Text2"));
    EXPECT_EQ(Kind<QLabel>(d, "Label4")->buddy(), Kind<QLineEdit>(d, "Text3"));
    // Label3 and Label5 echo the start and length as parsed. They are framed and centred so that
    // they read as output rather than captions.
    for (const char *echo : {"Label3", "Label5"}) {
        auto *label = Kind<QLabel>(d, echo);
        EXPECT_NE(label->frameShape(), QFrame::NoFrame);
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
        // Announced as the time it shows; what it echoes only described.
        EXPECT_EQ(Vorgelesen(label), label->text()) << echo;
        EXPECT_FALSE(Vorgelesen(label, QAccessible::Description).isEmpty()) << echo;
    }
    // Each control that takes the focus is announced by its caption.
    const std::pair<const char *, const char *> namen[] = {{"Text1", "Name:"},
                                                           {"Text2", "Startzeit:"},
                                                           {"Text3", "Länge:"},
                                                           {"Command1", "OK"},
                                                           {"Command2", "Abbrechen"}};
    for (const auto &[control, name] : namen)
        EXPECT_EQ(Vorgelesen(Kind<QWidget>(d, control)), S(name)) << control;
    EXPECT_TRUE(Kind<QLineEdit>(d, "Text1")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(Kind<QLineEdit>(d, "Text2")->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(Kind<QLineEdit>(d, "Text3")->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(Kind<QPushButton>(d, "Command1")->text(), QStringLiteral("OK"));
    EXPECT_TRUE(Kind<QPushButton>(d, "Command1")->isDefault());
    EXPECT_EQ(Kind<QPushButton>(d, "Command2")->text(), QStringLiteral("Abbrechen"));
    // The focus widget is only meaningful once the window is active, so the check waits for
    // activation first.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    // Both dialogs open with the focus on the length box, which is also first in the tab order
    // checked by the tests.
    EXPECT_EQ(QApplication::focusWidget(), Kind<QLineEdit>(d, "Text3"));
    // Every box refuses what the file cannot hold.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n2"));
    for (const char *name : {"Text1", "Text2", "Text3"}) {
        auto *box = Kind<QLineEdit>(d, name);
        // The text before pasting is taken per box, because each box starts with a different text.
        const QString vorher = box->text();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), vorher) << name;
    }
}

TEST_F(KassettenTest, NeueKassetteOeffnetMitEntwurfsinhalt)
{
    Bediene([](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("NeuKassetteForm"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("neue Kassette"));
        // The new-cassette dialog is 3435 × 1665 twips. It is 330 twips lower than the properties
        // dialog, which needs a row for its check box.
        EXPECT_EQ(d.size(), ImDialog(d, QRect(0, 0, 3435, 1665)).size());
        PruefeGemeinsames(d);
        // The buttons sit at y 1200 here. In the properties dialog the check box takes that row
        // and the buttons move to 1560.
        EXPECT_EQ(Kind<QPushButton>(d, "Command1")->geometry(),
                  ImDialog(d, QRect(120, 1200, 1575, 375)));
        EXPECT_EQ(Kind<QPushButton>(d, "Command2")->geometry(),
                  ImDialog(d, QRect(1800, 1200, 1575, 375)));
        // Starting with an empty name is why OK opens disabled below.
        EXPECT_TRUE(Kind<QLineEdit>(d, "Text1")->text().isEmpty());
        EXPECT_EQ(Kind<QLineEdit>(d, "Text2")->text(), QStringLiteral("00:00"));
        EXPECT_EQ(Kind<QLineEdit>(d, "Text3")->text(), QStringLiteral("10:00"));
        EXPECT_EQ(Kind<QLabel>(d, "Label3")->text(), QStringLiteral("00:00"));
        EXPECT_EQ(Kind<QLabel>(d, "Label5")->text(), QStringLiteral("10:00"));
        EXPECT_FALSE(Kind<QPushButton>(d, "Command1")->isEnabled());
        // Protection can only be set in the properties dialog. The new dialog has no check box at
        // all.
        EXPECT_EQ(d.findChild<QCheckBox *>(), nullptr);
        EXPECT_EQ(TabReihenfolge(d),
                  (QStringList{QStringLiteral("Text3"), QStringLiteral("Command2"),
                               QStringLiteral("Command1"), QStringLiteral("Text2"),
                               QStringLiteral("Text1")}));
        // Reject, so the command returns without storing anything.
        d.reject();
    });
    NeuKassette_Click(u);
}

TEST_F(KassettenTest, EigenschaftenOeffnenMitDerKassette)
{
    Kassetten(2);
    // The name holds "&" and tags to show that the box displays it literally, as plain text.
    katalog->Kassetten[2].Name = QStringLiteral("Filme & <b>Serien</b>");
    // Zeit{h, m} is shown as hh:mm, so {0, 5} becomes "00:05" and {4, 0} becomes "04:00" in both
    // the boxes and the echoes.
    katalog->Kassetten[2].Startzeit = Zeit{0, 5};
    katalog->Kassetten[2].Laenge = Zeit{4, 0};
    // The cassette is protected, yet OK stays enabled below: protection is shown in the check box,
    // not enforced against editing the properties.
    katalog->Kassetten[2].ReadOnly = true;
    katalog->AktKassette = 2;
    Bediene([](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("EigenschaftenKassette"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Eigenschaften"));
        // 3465 × 1995 twips, with the extra height holding the check-box row.
        EXPECT_EQ(d.size(), ImDialog(d, QRect(0, 0, 3465, 1995)).size());
        PruefeGemeinsames(d);
        auto *check = Kind<QCheckBox>(d, "Check1");
        EXPECT_EQ(check->text(), S("ReadOnly (keine Veränderungen möglich)"));
        EXPECT_EQ(Vorgelesen(check), check->text());
        EXPECT_EQ(check->geometry(), ImDialog(d, QRect(120, 1200, 3255, 255)));
        EXPECT_EQ(Kind<QPushButton>(d, "Command1")->geometry(),
                  ImDialog(d, QRect(120, 1560, 1575, 375)));
        EXPECT_EQ(Kind<QPushButton>(d, "Command2")->geometry(),
                  ImDialog(d, QRect(1800, 1560, 1575, 375)));
        EXPECT_EQ(Kind<QLineEdit>(d, "Text1")->text(), QStringLiteral("Filme & <b>Serien</b>"));
        EXPECT_EQ(Kind<QLineEdit>(d, "Text2")->text(), QStringLiteral("00:05"));
        EXPECT_EQ(Kind<QLineEdit>(d, "Text3")->text(), QStringLiteral("04:00"));
        EXPECT_EQ(Kind<QLabel>(d, "Label3")->text(), QStringLiteral("00:05"));
        EXPECT_EQ(Kind<QLabel>(d, "Label5")->text(), QStringLiteral("04:00"));
        EXPECT_TRUE(check->isChecked());
        EXPECT_TRUE(Kind<QPushButton>(d, "Command1")->isEnabled());
        EXPECT_EQ(TabReihenfolge(d),
                  (QStringList{QStringLiteral("Text3"), QStringLiteral("Command2"),
                               QStringLiteral("Command1"), QStringLiteral("Text2"),
                               QStringLiteral("Text1"), QStringLiteral("Check1")}));
        d.reject();
    });
    SetKassettenEigenschaften_Click(u);
}

// Loading runs the check: a name of blanks only leaves OK disabled.
TEST_F(KassettenTest, EigenschaftenPruefenBeimLaden)
{
    Kassetten(1);
    // A name of two blanks counts as empty once trimmed.
    katalog->Kassetten[1].Name = QStringLiteral("  ");
    katalog->AktKassette = 1;
    Bediene([](QDialog &d) {
        EXPECT_FALSE(Kind<QPushButton>(d, "Command1")->isEnabled());
        d.reject();
    });
    SetKassettenEigenschaften_Click(u);
}

// Each change of a time box is echoed beside it; OK follows both times and
// the name. Rows run one after another in the same open dialog.
TEST_F(KassettenTest, ZeitenWerdenGeprueftUndGespiegelt)
{
    // One step: the box edited, the text typed into it, the expected start echo, the expected
    // length echo, and whether OK is enabled afterwards.
    struct Zeile
    {
        const char *box;
        const char *eingabe;
        const char *label3;
        const char *label5;
        bool ok;
    };
    // Each row builds on the state left by the ones before it. For example, Text2 "90" is read as
    // minutes and gives 01:30; Text3 "1.55" is read as hours and gives 93 minutes, shown as 01:33;
    // "1,5" accepts a comma. A start of "1440" (24:00) passes but "1441" fails, and a length of
    // "24" passes but "25" fails. Blanks around " 7 : 05 " are ignored.
    const Zeile zeilen[] = {
        {"Text2", "90", "01:30", "10:00", true},     {"Text3", "2", "01:30", "02:00", true},
        {"Text3", "1.55", "01:30", "01:33", true},   {"Text3", "1,5", "01:30", "01:30", true},
        {"Text3", "24.9", "01:30", "Fehler", false}, {"Text2", "1440", "24:00", "Fehler", false},
        {"Text3", "24.75", "24:00", "24:45", true},  {"Text2", "1441", "Fehler", "24:45", false},
        {"Text3", "1:30", "Fehler", "01:30", false}, // length echo while the start is wrong
        {"Text2", "abc", "Fehler", "01:30", false},  {"Text2", " 7 : 05 ", "07:05", "01:30", true},
        {"Text3", "zwei", "07:05", "Fehler", false}, {"Text3", "", "07:05", "Fehler", false},
        {"Text3", "25", "07:05", "Fehler", false},   {"Text3", "24", "07:05", "24:00", true},
        {"Text1", "   ", "07:05", "24:00", false},   {"Text1", " x ", "07:05", "24:00", true},
        {"Text2", "", "Fehler", "24:00", false},
    };
    // The same steps run in both dialogs. The name is typed first so that OK depends only on the
    // times until the Text1 rows.
    auto pruefe = [&zeilen](QDialog &d) {
        Tippe(Kind<QLineEdit>(d, "Text1"), QStringLiteral("Name"));
        for (const Zeile &z : zeilen) {
            Ersetze(Kind<QLineEdit>(d, z.box), S(z.eingabe));
            const QString wo
                = QStringLiteral("%1 \"%2\" in %3").arg(S(z.box), S(z.eingabe), d.objectName());
            EXPECT_EQ(Kind<QLabel>(d, "Label3")->text(), S(z.label3)) << qPrintable(wo);
            EXPECT_EQ(Kind<QLabel>(d, "Label5")->text(), S(z.label5)) << qPrintable(wo);
            // A screen reader hears the echo itself.
            EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "Label3")), S(z.label3)) << qPrintable(wo);
            EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "Label5")), S(z.label5)) << qPrintable(wo);
            EXPECT_EQ(Kind<QPushButton>(d, "Command1")->isEnabled(), z.ok) << qPrintable(wo);
        }
        d.reject();
    };
    Kassetten(1);
    // Cassette 1 gets the new dialog's defaults (00:00 and 10:00), so every row expects the same
    // echoes in both dialogs.
    katalog->Kassetten[1].Startzeit = Zeit{};
    katalog->Kassetten[1].Laenge = Zeit{10, 0};
    Bediene(pruefe);
    NeuKassette_Click(u);
    katalog->AktKassette = 1;
    Bediene(pruefe);
    SetKassettenEigenschaften_Click(u);
    // No row, not even a failing one, produces a message box. Errors show only in the echoes and
    // the OK button.
    EXPECT_TRUE(plattform.meldungen.empty());
}

// A name of blanks keeps OK disabled; the new cassette goes to the end,
// trimmed, without films and without protection.
TEST_F(KassettenTest, NeueKassetteKommtAnsEnde)
{
    Kassetten(1);
    // Slot 2 holds data left over from a removed cassette. A new cassette must reset both its film
    // count and its protection.
    katalog->Kassetten[2].AnzahlFilme = 3; // left over from a removed cassette
    katalog->Kassetten[2].ReadOnly = true;
    Bediene([](QDialog &d) {
        auto *text1 = Kind<QLineEdit>(d, "Text1");
        auto *ok = Kind<QPushButton>(d, "Command1");
        Tippe(text1, QStringLiteral("   "));
        EXPECT_FALSE(ok->isEnabled());
        // Return while OK is disabled does nothing, so the dialog stays open.
        QTest::keyClick(text1, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // The trailing blanks are trimmed when stored, giving "Bänder 1".
        Tippe(text1, S("Bänder 1  "));
        EXPECT_TRUE(ok->isEnabled());
        Ersetze(Kind<QLineEdit>(d, "Text2"), QStringLiteral("90"));
        Ersetze(Kind<QLineEdit>(d, "Text3"), QStringLiteral("1.5"));
        // Now Return acts as the default button, OK, and stores the cassette.
        QTest::keyClick(text1, Qt::Key_Return);
    });
    NeuKassette_Click(u);
    ASSERT_EQ(katalog->AnzKassetten, 2);
    const Kassette &k = katalog->Kassetten[2];
    EXPECT_EQ(k.Name, S("Bänder 1"));
    EXPECT_EQ(k.Startzeit, (Zeit{1, 30}));
    EXPECT_EQ(k.Laenge, (Zeit{1, 30}));
    EXPECT_EQ(k.AnzahlFilme, 0);
    EXPECT_FALSE(k.ReadOnly);
    // Each cassette is written as name, start, length and film count, padded to " 1", followed by
    // lines for each film. The new cassette ends at " 0" with no film lines. "ä" is written as the
    // single byte 0xE4.
    EXPECT_EQ(Datei(KassettenDatei),
              QByteArray("K1\r\n00:01\r\n03:00\r\n 1\r\nF1\r\nARD\r\n01:00\r\n\r\n"
                         "B\xe4nder 1\r\n01:30\r\n01:30\r\n 0\r\n"));
    // The list is refreshed once and its selection is left alone.
    EXPECT_EQ(ansicht.showKassetten, 1);
    EXPECT_EQ(ansicht.aktListView, 0);
}

TEST_F(KassettenTest, EigenschaftenWerdenGespeichert)
{
    Kassetten(2);
    katalog->AktKassette = 2;
    Bediene([](QDialog &d) {
        Ersetze(Kind<QLineEdit>(d, "Text1"), QStringLiteral("  Neu  "));
        Ersetze(Kind<QLineEdit>(d, "Text2"), QStringLiteral("90"));
        // "2.25" hours gives a length of 2:15, and "  Neu  " is trimmed to "Neu".
        Ersetze(Kind<QLineEdit>(d, "Text3"), QStringLiteral("2.25"));
        QTest::mouseClick(Kind<QPushButton>(d, "Command1"), Qt::LeftButton);
    });
    SetKassettenEigenschaften_Click(u);
    const Kassette &k = katalog->Kassetten[2];
    EXPECT_EQ(k.Name, QStringLiteral("Neu"));
    EXPECT_EQ(k.Startzeit, (Zeit{1, 30}));
    EXPECT_EQ(k.Laenge, (Zeit{2, 15}));
    // Editing the properties keeps the cassette's films in place.
    EXPECT_EQ(k.AnzahlFilme, 1);
    EXPECT_EQ(katalog->Filme[2][1].Name, QStringLiteral("F2"));
    EXPECT_EQ(Namen(), (QStringList{QStringLiteral("K1/F1"), QStringLiteral("Neu/F2")}));
    // The file matches exactly what KassettenBytes makes from the catalogue after the edit.
    EXPECT_EQ(Datei(KassettenDatei), KassettenBytes(*katalog));
    EXPECT_EQ(ansicht.showKassetten, 1);
}

// Protection is set in the properties, makes deleting refuse, and is lifted
// there again. (ShowKassetten of the real window clears the selection; the
// user selects the cassette again each time.)
TEST_F(KassettenTest, SchreibschutzSetzenUndAufheben)
{
    Kassetten(2);
    // Each call selects cassette 2 again, toggles the check box and confirms. The first call sets
    // the protection and the second clears it.
    auto schalteSchutz = [this] {
        katalog->AktKassette = 2;
        Bediene([](QDialog &d) {
            QTest::mouseClick(Kind<QCheckBox>(d, "Check1"), Qt::LeftButton);
            QTest::mouseClick(Kind<QPushButton>(d, "Command1"), Qt::LeftButton);
        });
        SetKassettenEigenschaften_Click(u);
    };
    schalteSchutz();
    EXPECT_TRUE(katalog->Kassetten[2].ReadOnly);

    katalog->AktKassette = 2;
    LoeschenKassette_Click(u);
    // The refused delete leaves this one message. The list of messages is not cleared later, so a
    // count of one at the end shows that the second delete added none.
    EXPECT_EQ(plattform.texte(), std::vector<QString>{Schreibgeschuetzt});
    EXPECT_EQ(katalog->AnzKassetten, 2);

    schalteSchutz();
    EXPECT_FALSE(katalog->Kassetten[2].ReadOnly);
    katalog->AktKassette = 2;
    LoeschenKassette_Click(u);
    // Once unprotected, cassette 2 is deleted together with its film.
    EXPECT_EQ(Namen(), QStringList{QStringLiteral("K1/F1")});
    EXPECT_EQ(plattform.meldungen.size(), 1u);
}

TEST_F(KassettenTest, DritteVonFuenfWirdGeloescht)
{
    Kassetten(5);
    katalog->AktKassette = 3;
    LoeschenKassette_Click(u);
    EXPECT_EQ(Namen(),
              (QStringList{QStringLiteral("K1/F1"), QStringLiteral("K2/F2"),
                           QStringLiteral("K4/F4"), QStringLiteral("K5/F5")}));
    EXPECT_EQ(Datei(KassettenDatei), KassettenBytes(*katalog));
    // After the shift, K5 sits in slot 4 but still holds its own start of 00:05 and its film.
    EXPECT_TRUE(Datei(KassettenDatei).contains("K5\r\n00:05\r\n03:00\r\n 1\r\nF5\r\n"));
    EXPECT_EQ(ansicht.showKassetten, 1);
    EXPECT_TRUE(plattform.meldungen.empty());
}

// Abbrechen, Esc and the close box store nothing, yet the command rewrites
// "Kassetten.dat" from the catalogue and refreshes the list all the same.
TEST_F(KassettenTest, AbbrechenSchreibtDieDateiNeu)
{
    // The three ways of closing the dialog without OK.
    enum Weg { Abbrechen, Esc, Schliessfeld };
    Kassetten(2);
    const QByteArray vorher = KassettenBytes(*katalog);
    int laeufe = 0;
    for (const bool eigenschaften : {false, true}) {
        for (const Weg weg : {Abbrechen, Esc, Schliessfeld}) {
            // Each run starts from a file holding other content, so a match with vorher afterwards
            // proves the command rewrote it.
            LegeDateiAn(KassettenDatei, "alt\r\n");
            katalog->AktKassette = 1;
            Bediene([weg](QDialog &d) {
                Ersetze(Kind<QLineEdit>(d, "Text1"), QStringLiteral("X"));
                Ersetze(Kind<QLineEdit>(d, "Text3"), QStringLiteral("5"));
                // Only the properties dialog has the check box. Ticking it checks that the
                // protection change is discarded too.
                if (auto *check = d.findChild<QCheckBox *>())
                    check->setChecked(true);
                if (weg == Abbrechen)
                    QTest::mouseClick(Kind<QPushButton>(d, "Command2"), Qt::LeftButton);
                else if (weg == Esc)
                    QTest::keyClick(Kind<QLineEdit>(d, "Text3"), Qt::Key_Escape);
                else
                    d.close();
            });
            // Runs the new-cassette command for the first three runs and the properties command
            // for the last three.
            eigenschaften ? SetKassettenEigenschaften_Click(u) : NeuKassette_Click(u);
            ++laeufe;
            EXPECT_EQ(Datei(KassettenDatei), vorher) << eigenschaften << weg;
            // showKassetten counts refreshes, so it must grow by exactly one on every run.
            EXPECT_EQ(ansicht.showKassetten, laeufe);
        }
    }
    // The catalogue is unchanged by all six runs: no name, time or protection was stored.
    EXPECT_EQ(KassettenBytes(*katalog), vorher);
    EXPECT_FALSE(katalog->Kassetten[1].ReadOnly);
    EXPECT_TRUE(plattform.meldungen.empty());
}

} // namespace
