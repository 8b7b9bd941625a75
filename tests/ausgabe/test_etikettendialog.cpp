// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The dialog "Etiketten" through the command, headless: what it offers when
// it opens, its access keys, the choice of cassettes, the range of the first
// label, the offsets with a decimal comma and remembered between runs in the
// user's configuration once a PDF is saved, the preview following every
// change, paged and growing with the window, and the file written whole or
// not at all and named when it is.

#include "ausgabe/ausgabebefehle.h"
#include "ausgabe/etiketten.h"
#include "tests/core/drucken.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>

namespace {


// The settings go to a configuration folder of this run, never the real
// home: set before anything reads a setting, as Qt keeps the folder it
// found first.
class Konfiguration final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ordner.path()));
    }
    QString Datei() const { return ordner.filePath(QStringLiteral("kalvoren/kalvoren.conf")); }
    QTemporaryDir ordner;
};
auto *const konfiguration
    = static_cast<Konfiguration *>(::testing::AddGlobalTestEnvironment(new Konfiguration));

QImage Bild(QDialog &d) { return Kind<QLabel>(d, "Vorschau")->pixmap().toImage(); }

QStringList Angehakt(QDialog &d)
{
    QStringList namen;
    auto *liste = Kind<QListWidget>(d, "List1");
    for (int i = 0; i < liste->count(); ++i) {
        if (liste->item(i)->checkState() == Qt::Checked)
            namen << liste->item(i)->text();
    }
    return namen;
}

class EtikettenFenster : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        QFile::remove(konfiguration->Datei());
        katalog->AddSender(S("Das Erste"));
        katalog->AddKassette(S("Spielfilme „Größe“"), Zeit{20, 15}, Zeit{4, 0});
        katalog->AddFilm(1, Zeit{1, 45}, S("Der dritte Mann"), S("Das Erste"), QString());
        katalog->AddKassette(S("Straße"), Zeit{0, 0}, Zeit{3, 0});
        katalog->AddKassette(S("Leer"), Zeit{0, 0}, Zeit{3, 0});
    }

    // Runs the command with handle on the open dialog.
    void Oeffne(std::function<void(QDialog &)> handle)
    {
        bool offen = false;
        Bediene([&](QDialog &d) {
            offen = true;
            handle(d);
        });
        EtikettenAlsPdf_Click(u);
        EXPECT_TRUE(offen);
    }
};

TEST_F(EtikettenFenster, BeimOeffnen)
{
    katalog->AktKassette = 2;
    Oeffne([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), S("Etiketten"));
        auto *bogen = Kind<QComboBox>(d, "Combo1");
        ASSERT_EQ(bogen->count(), 3);
        EXPECT_EQ(bogen->itemText(0),
                  S("Rückenetiketten – Zweckform 4746, Geha Z25-1 (147,3 × 20 mm)"));
        EXPECT_EQ(bogen->itemText(1), S("Frontetiketten – Herma 4828 (78,7 × 46,5 mm)"));
        EXPECT_EQ(bogen->itemText(2), S("Frontetiketten – Geha Z25-2 (78,7 × 46,6 mm)"));
        EXPECT_EQ(bogen->currentIndex(), 0);
        // Every cassette, the current one checked.
        auto *liste = Kind<QListWidget>(d, "List1");
        ASSERT_EQ(liste->count(), 3);
        EXPECT_EQ(liste->item(0)->text(), S("Spielfilme „Größe“"));
        EXPECT_EQ(Angehakt(d), QStringList{S("Straße")});
        EXPECT_TRUE(Kind<QPushButton>(d, "Command1")->isEnabled());
        EXPECT_EQ(Kind<QPushButton>(d, "Command1")->text(), S("&Speichern …"));
        // The captions with their access keys, and what a screen reader
        // names the controls by.
        for (const auto &[label, text] :
             {std::pair{"Label1", "&Bogen:"}, std::pair{"Label2", "&Kassetten:"},
              std::pair{"Label3", "Beginnen bei &Etikett:"},
              std::pair{"Label4", "Versatz nach &rechts (mm):"},
              std::pair{"Label5", "Versatz nach &unten (mm):"},
              std::pair{"LabelBereich", "(1 bis 13)"}, std::pair{"LabelSeite", "Seite 1 von 1"}})
            EXPECT_EQ(Kind<QLabel>(d, label)->text(), S(text));
        EXPECT_EQ(Vorgelesen(Kind<QListWidget>(d, "List1")), S("Kassetten"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "Vorschau")), S("Vorschau"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "Vorschau"), QAccessible::Description),
                  S("Seite 1 von 1"));
        EXPECT_EQ(BeschriftetVon(Kind<QSpinBox>(d, "Spin1")),
                  QStringList{S("Beginnen bei Etikett:")});
        EXPECT_EQ(Vorgelesen(Kind<QSpinBox>(d, "Spin1"), QAccessible::Description), S("1 bis 13"));
        EXPECT_EQ(BeschriftetVon(Kind<QDoubleSpinBox>(d, "Spin3")),
                  QStringList{S("Versatz nach unten (mm):")});
        const QStringList reihenfolge = TabReihenfolge(d);
        EXPECT_EQ(reihenfolge,
                  (QStringList{S("Combo1"), S("List1"), S("CommandAlle"), S("CommandKeine"),
                               S("Spin1"), S("Spin2"), S("Spin3"), S("CommandZurueck"),
                               S("CommandWeiter"), S("Command1"), S("Command2")}));
        // Every control but "Abbrechen" (Escape) has an access key of its
        // own: in its text or its caption's.
        QStringList tasten;
        for (const QString &name : reihenfolge) {
            if (name == S("Command2"))
                continue;
            auto *w = d.findChild<QWidget *>(name);
            QString text;
            if (auto *knopf = qobject_cast<QPushButton *>(w))
                text = knopf->text();
            for (QLabel *label : d.findChildren<QLabel *>()) {
                if (label->buddy() == w)
                    text = label->text();
            }
            const qsizetype und = text.indexOf(u'&');
            ASSERT_GE(und, 0) << qPrintable(name) << " has no access key";
            tasten << text.mid(und + 1, 1).toLower();
        }
        tasten.removeDuplicates();
        EXPECT_EQ(tasten.size(), reihenfolge.size() - 1) << qPrintable(tasten.join(u','));
        Kind<QPushButton>(d, "Command2")->click();
    });
    EXPECT_TRUE(plattform.dateiDialoge.empty());
    EXPECT_TRUE(plattform.meldungen.empty());
}

TEST_F(EtikettenFenster, AlleKeineUndSpeichernNurMitKassette)
{
    katalog->AktKassette = 0;
    Oeffne([](QDialog &d) {
        auto *speichern = Kind<QPushButton>(d, "Command1");
        EXPECT_TRUE(Angehakt(d).isEmpty());
        EXPECT_FALSE(speichern->isEnabled());
        Kind<QPushButton>(d, "CommandAlle")->click();
        EXPECT_EQ(Angehakt(d).size(), 3);
        EXPECT_TRUE(speichern->isEnabled());
        Kind<QPushButton>(d, "CommandKeine")->click();
        EXPECT_TRUE(Angehakt(d).isEmpty());
        EXPECT_FALSE(speichern->isEnabled());
        // The space bar checks the current cassette.
        auto *liste = Kind<QListWidget>(d, "List1");
        liste->setFocus();
        liste->setCurrentRow(2);
        QTest::keyClick(liste, Qt::Key_Space);
        EXPECT_EQ(Angehakt(d), QStringList{S("Leer")});
        EXPECT_TRUE(speichern->isEnabled());
        // Enter with nothing checked does not open the file dialog.
        Kind<QPushButton>(d, "CommandKeine")->click();
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_TRUE(plattform.dateiDialoge.empty());
}

TEST_F(EtikettenFenster, BeginnenBeiEtikettFolgtDemBogen)
{
    Oeffne([](QDialog &d) {
        auto *bogen = Kind<QComboBox>(d, "Combo1");
        auto *beginn = Kind<QSpinBox>(d, "Spin1");
        EXPECT_EQ(beginn->minimum(), 1);
        EXPECT_EQ(beginn->maximum(), 13);
        beginn->setValue(13);
        bogen->setCurrentIndex(1);
        EXPECT_EQ(beginn->maximum(), 12);
        EXPECT_EQ(beginn->value(), 12);
        EXPECT_EQ(static_cast<EtikettenForm &>(d).Auftrag().beginn, 12);
        EXPECT_EQ(Kind<QLabel>(d, "LabelBereich")->text(), S("(1 bis 12)"));
        bogen->setCurrentIndex(0);
        EXPECT_EQ(beginn->maximum(), 13);
        EXPECT_EQ(Kind<QLabel>(d, "LabelBereich")->text(), S("(1 bis 13)"));
        // Typed: what lies beyond the sheet is not taken, and the range
        // beside the box says why.
        beginn->setFocus();
        beginn->selectAll();
        Tippe(beginn, S("20"));
        EXPECT_EQ(beginn->value(), 2);
        beginn->selectAll();
        Tippe(beginn, S("13"));
        EXPECT_EQ(beginn->value(), 13);
        d.reject();
    });
}

// Typed with a comma, shown with a comma, in steps of 0,1 from -5,0 to
// 5,0, whatever the locale of the process (the tests run in C.UTF-8); the
// sheet and the offsets remembered once a PDF is saved with them, not
// when the dialog is cancelled.
TEST_F(EtikettenFenster, VersatzMitKommaUndGemerkt)
{
    katalog->AktKassette = 1;
    Oeffne([](QDialog &d) {
        Kind<QComboBox>(d, "Combo1")->setCurrentIndex(1);
        Kind<QDoubleSpinBox>(d, "Spin2")->setValue(2.0);
        Kind<QPushButton>(d, "Command2")->click();
    });
    Oeffne([](QDialog &d) {
        EXPECT_EQ(Kind<QComboBox>(d, "Combo1")->currentIndex(), 0);
        EXPECT_EQ(Kind<QDoubleSpinBox>(d, "Spin2")->text(), S("0,0"));
        d.reject();
    });
    QTemporaryDir ziel;
    plattform.dateiAntworten = {ziel.filePath(S("Etiketten.pdf"))};
    Oeffne([](QDialog &d) {
        auto *rechts = Kind<QDoubleSpinBox>(d, "Spin2");
        auto *unten = Kind<QDoubleSpinBox>(d, "Spin3");
        EXPECT_EQ(rechts->text(), S("0,0"));
        EXPECT_DOUBLE_EQ(rechts->minimum(), -5.0);
        EXPECT_DOUBLE_EQ(rechts->maximum(), 5.0);
        EXPECT_DOUBLE_EQ(unten->singleStep(), 0.1);
        rechts->setFocus();
        rechts->selectAll();
        Tippe(rechts, S("1,5"));
        EXPECT_DOUBLE_EQ(rechts->value(), 1.5);
        QTest::keyClick(rechts, Qt::Key_Up);
        EXPECT_EQ(rechts->text(), S("1,6"));
        unten->setFocus();
        unten->selectAll();
        Tippe(unten, S("-7")); // out of range: refused
        EXPECT_EQ(unten->text(), S("-"));
        unten->selectAll();
        Tippe(unten, S("-4,9"));
        QTest::keyClick(unten, Qt::Key_Down);
        QTest::keyClick(unten, Qt::Key_Down); // no step below the limit
        EXPECT_DOUBLE_EQ(unten->value(), -5.0);
        EXPECT_EQ(unten->text(), S("-5,0"));
        Kind<QComboBox>(d, "Combo1")->setCurrentIndex(2);
        Kind<QPushButton>(d, "Command1")->click();
    });
    // In the configuration folder of the user (here this run's).
    ASSERT_TRUE(QFile::exists(konfiguration->Datei()));
    Oeffne([](QDialog &d) {
        EXPECT_EQ(Kind<QComboBox>(d, "Combo1")->currentIndex(), 2);
        EXPECT_EQ(Kind<QDoubleSpinBox>(d, "Spin2")->text(), S("1,6"));
        EXPECT_EQ(Kind<QDoubleSpinBox>(d, "Spin3")->text(), S("-5,0"));
        const EtikettenAuftrag a = static_cast<EtikettenForm &>(d).Auftrag();
        EXPECT_DOUBLE_EQ(a.rechts, 1.6);
        EXPECT_DOUBLE_EQ(a.unten, -5.0);
        d.reject();
    });
    // A damaged or foreign value is read as the nearest that the box allows.
    {
        QSettings s(konfiguration->Datei(), QSettings::IniFormat);
        s.setValue(EinstellungBogen, S("unbekannt"));
        s.setValue(EinstellungRechts, S("Unsinn"));
        s.setValue(EinstellungUnten, 99);
    }
    Oeffne([](QDialog &d) {
        EXPECT_EQ(Kind<QComboBox>(d, "Combo1")->currentIndex(), 0);
        EXPECT_EQ(Kind<QDoubleSpinBox>(d, "Spin2")->text(), S("0,0"));
        EXPECT_EQ(Kind<QDoubleSpinBox>(d, "Spin3")->text(), S("5,0"));
        d.reject();
    });
}

// Every change draws the preview anew; going back gives the same picture.
TEST_F(EtikettenFenster, VorschauFolgtJederAenderung)
{
    katalog->AktKassette = 1;
    Oeffne([](QDialog &d) {
        const QImage anfang = Bild(d);
        ASSERT_FALSE(anfang.isNull());
        std::vector<std::function<void(bool)>> aenderungen = {
            [&](bool hin) { Kind<QComboBox>(d, "Combo1")->setCurrentIndex(hin ? 1 : 0); },
            [&](bool hin) { Kind<QSpinBox>(d, "Spin1")->setValue(hin ? 4 : 1); },
            [&](bool hin) { Kind<QDoubleSpinBox>(d, "Spin2")->setValue(hin ? 3.0 : 0.0); },
            [&](bool hin) { Kind<QDoubleSpinBox>(d, "Spin3")->setValue(hin ? -2.0 : 0.0); },
            [&](bool hin) {
                Kind<QListWidget>(d, "List1")
                    ->item(1)
                    ->setCheckState(hin ? Qt::Checked : Qt::Unchecked);
            },
        };
        for (size_t i = 0; i < aenderungen.size(); ++i) {
            aenderungen[i](true);
            EXPECT_NE(Bild(d), anfang) << "change " << i;
            aenderungen[i](false);
            EXPECT_EQ(Bild(d), anfang) << "change " << i;
        }
        d.reject();
    });
}

TEST_F(EtikettenFenster, SpeichernSchreibtDieDateiGanzOderGarNicht)
{
    katalog->AktKassette = 1;
    QTemporaryDir ziel;
    const QString fehlt = ziel.filePath(S("gibt es nicht/Etiketten.pdf"));
    const QString gut = ziel.filePath(S("Etiketten.pdf"));
    // Cancelled, then a path that cannot be written: the dialog stays open
    // each time; then the file is written and the dialog closes.
    plattform.dateiAntworten = {QString(), fehlt, gut};
    Oeffne([](QDialog &d) {
        auto *speichern = Kind<QPushButton>(d, "Command1");
        speichern->click();
        EXPECT_TRUE(d.isVisible());
        speichern->click();
        EXPECT_TRUE(d.isVisible());
        speichern->click();
    });
    ASSERT_EQ(plattform.dateiDialoge.size(), 3u);
    EXPECT_EQ(plattform.dateiDialoge[0].titel, S("Etiketten als PDF"));
    EXPECT_EQ(plattform.dateiDialoge[0].vorschlag,
              QDir(AusgabeOrdner()).filePath(S("Etiketten.pdf")));
    // A folder that does not exist is no place to start the next time.
    EXPECT_EQ(plattform.dateiDialoge[2].vorschlag, plattform.dateiDialoge[0].vorschlag);
    EXPECT_EQ(plattform.dateiDialoge[0].filter, S("PDF-Dateien (*.pdf)"));
    EXPECT_EQ(
        plattform.meldungen,
        (std::vector<FakePlattform::Meldung>{
            {S("Fehler"),
             S("Die Datei „") + fehlt
                 + S("“ konnte nicht geschrieben werden. Grund: „")
                 // Qt's words, in German once the dialog has loaded them.
                 + QCoreApplication::translate("QIODevice", "No such file or directory") + S("“.")},
            // Where it went and how many pages it has.
            {S("Etiketten gespeichert"),
             S("Etiketten.pdf gespeichert, 1 Seite.\n\nOrdner: „") + ziel.path() + S("“")}}));
    QFile pdf(gut);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray inhalt = pdf.readAll();
    EXPECT_TRUE(inhalt.startsWith("%PDF-"));
    EXPECT_TRUE(inhalt.trimmed().endsWith("%%EOF"));
    // No temporary file left beside it.
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{S("Etiketten.pdf")});
}

// 30 cassettes from label 5 of a spine sheet take three pages: the preview
// pages through them by its buttons and by Bild auf and Bild ab (which page
// the list where it has the focus), and the message names all three.
TEST_F(EtikettenFenster, SeitenBlaettern)
{
    for (int i = 4; i <= 30; ++i)
        katalog->AddKassette(S("Kassette %1").arg(i), Zeit{0, 0}, Zeit{3, 0});
    QTemporaryDir ziel;
    plattform.dateiAntworten = {ziel.filePath(S("Viele.pdf"))};
    Oeffne([](QDialog &d) {
        auto &form = static_cast<EtikettenForm &>(d);
        auto *seite = Kind<QLabel>(d, "LabelSeite");
        auto *zurueck = Kind<QPushButton>(d, "CommandZurueck");
        auto *weiter = Kind<QPushButton>(d, "CommandWeiter");
        Kind<QPushButton>(d, "CommandAlle")->click();
        Kind<QSpinBox>(d, "Spin1")->setValue(5);
        EXPECT_EQ(seite->text(), S("Seite 1 von 3"));
        EXPECT_FALSE(zurueck->isEnabled());
        const QImage erste = Bild(d);
        weiter->click();
        EXPECT_EQ(seite->text(), S("Seite 2 von 3"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "Vorschau"), QAccessible::Description),
                  S("Seite 2 von 3"));
        const QImage zweite = Bild(d);
        EXPECT_NE(zweite, erste);
        auto *bogen = Kind<QComboBox>(d, "Combo1");
        bogen->setFocus();
        QTest::keyClick(bogen, Qt::Key_PageDown);
        EXPECT_EQ(seite->text(), S("Seite 3 von 3"));
        EXPECT_FALSE(weiter->isEnabled());
        QTest::keyClick(bogen, Qt::Key_PageDown); // no page beyond the last
        EXPECT_EQ(form.Seite(), 2);
        QTest::keyClick(bogen, Qt::Key_PageUp);
        EXPECT_EQ(Bild(d), zweite);
        EXPECT_EQ(bogen->currentIndex(), 0);
        // In the list the keys page the list.
        auto *liste = Kind<QListWidget>(d, "List1");
        liste->setFocus();
        liste->setCurrentRow(0);
        QTest::keyClick(liste, Qt::Key_PageDown);
        EXPECT_GT(liste->currentRow(), 0);
        EXPECT_EQ(seite->text(), S("Seite 2 von 3"));
        // Fewer cassettes, fewer pages: the preview shows the last there is.
        weiter->click();
        Kind<QPushButton>(d, "CommandKeine")->click();
        liste->item(0)->setCheckState(Qt::Checked);
        EXPECT_EQ(seite->text(), S("Seite 1 von 1"));
        EXPECT_FALSE(weiter->isEnabled());
        Kind<QPushButton>(d, "CommandAlle")->click();
        Kind<QPushButton>(d, "Command1")->click();
    });
    ASSERT_EQ(plattform.meldungen.size(), 1u);
    EXPECT_TRUE(plattform.meldungen[0].text.startsWith(S("Viele.pdf gespeichert, 3 Seiten.")))
        << qPrintable(plattform.meldungen[0].text);
}

// The window can be resized; the preview grows with it, and the size is
// taken again the next time.
TEST_F(EtikettenFenster, GroesseWaechstUndBleibt)
{
    katalog->AktKassette = 1;
    QSize gross;
    Oeffne([&gross](QDialog &d) {
        EXPECT_LT(d.minimumSize().width(), d.maximumSize().width());
        d.resize(d.minimumSize());
        QApplication::processEvents();
        const QSize vorher = Kind<QLabel>(d, "Vorschau")->pixmap().deviceIndependentSize().toSize();
        // Larger, within the screen (the headless one is 800 × 800).
        gross = (d.minimumSize() + QSize(200, 200)).boundedTo(d.screen()->availableSize());
        ASSERT_GT(gross.height(), d.height() + 50);
        d.resize(gross);
        QApplication::processEvents();
        const QSize nachher
            = Kind<QLabel>(d, "Vorschau")->pixmap().deviceIndependentSize().toSize();
        EXPECT_GT(nachher.height(), vorher.height() + 40);
        EXPECT_GT(nachher.width(), vorher.width());
        d.reject();
    });
    Oeffne([&gross](QDialog &d) {
        EXPECT_EQ(d.size(), gross);
        d.reject();
    });
}

} // namespace
