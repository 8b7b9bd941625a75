// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// Every window of the program at the font and scale this process runs with:
// each caption, label, check box, button, column header and window title
// shows its whole text, and no two controls overlap or leave their window.
//
// CMake runs this program once per desktop setting (Qt's default font, two
// desktop fonts set through KALVOREN_TESTSCHRIFT, QT_FONT_DPI, QT_SCALE_FACTOR)
// on an offscreen screen of 1280 x 1024 pixels; see tests/mainwindow/CMakeLists.txt.
//
// A new window is one row of AlleFenster() below: a name, whether it is modal,
// and what opens it. A modal window (a dialog, a message box) is measured
// while it is open and then closed with Esc; its row returns nullptr. A
// window that is not modal is returned by its row and measured as it is.
#include "ausgabe/prozess.h"
#include "ausgabe/zerlegen.h"
#include "core/csv.h"
#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/kataloge.h"
#include "core/sicherung.h"
#include "dialogs/katalogdialoge.h"
#include "dialogs/qttexte.h"
#include "mainwindow/form1.h"
#include "mainwindow/qtplattform.h"
#include "tests/support/dialoghilfe.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStyleOptionMenuItem>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// The desktop font of this run, "Family,points" in KALVOREN_TESTSCHRIFT.
class Schrift final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The font a desktop theme gives, "Family,points" in
        // KALVOREN_DESKTOPSCHRIFT: this run is only worth its name with it.
        const QString desktop = qEnvironmentVariable("KALVOREN_DESKTOPSCHRIFT");
        if (!desktop.isEmpty()) {
            const QFontInfo info(QApplication::font());
            ASSERT_EQ(QStringLiteral("%1,%2")
                          .arg(info.family())
                          .arg(qRound(info.pointSizeF()))
                          .toStdString(),
                      desktop.toStdString())
                << "the desktop theme did not set its font";
        }
        const QString wert = qEnvironmentVariable("KALVOREN_TESTSCHRIFT");
        if (wert.isEmpty())
            return;
        const QStringList teile = wert.split(u',');
        ASSERT_EQ(teile.size(), 2) << wert.toStdString();
        QFont schrift(teile[0], teile[1].toInt());
        QApplication::setFont(schrift);
        ASSERT_EQ(QFontInfo(schrift).family(), teile[0]) << "font not installed";
    }
};
const auto *const schrift = ::testing::AddGlobalTestEnvironment(new Schrift);

QString Name(const QWidget *w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += u' ' + w->objectName();
    return name;
}

QString Groesse(QSize s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); }

// The size a text takes in font metrics fm: one line, or broken into lines
// no wider than breite.
QSize TextGroesse(const QFontMetrics &fm, const QString &text, int flags, int breite = -1)
{
    if (breite < 0)
        return fm.size(flags, text);
    return fm.boundingRect(QRect(0, 0, breite, 100000), flags | Qt::TextWordWrap, text).size();
}

void PruefeLabel(const QLabel *label, QStringList &fehler)
{
    if (label->text().isEmpty() || label->pixmap().cacheKey() != 0)
        return;
    // Where QLabel puts its text: the contents minus margin and indent.
    QRect platz = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                 -label->margin(), -label->margin());
    int einzug = label->indent();
    if (einzug < 0)
        einzug = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(u'x') / 2 : 0;
    const Qt::Alignment a = label->alignment();
    if (a & Qt::AlignLeft)
        platz.setLeft(platz.left() + einzug);
    if (a & Qt::AlignRight)
        platz.setRight(platz.right() - einzug);
    if (a & Qt::AlignTop)
        platz.setTop(platz.top() + einzug);
    if (a & Qt::AlignBottom)
        platz.setBottom(platz.bottom() - einzug);

    QSize noetig;
    const bool reich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (reich) {
        QTextDocument dok;
        dok.setDefaultFont(label->font());
        dok.setDocumentMargin(0);
        dok.setHtml(label->text());
        if (label->wordWrap())
            dok.setTextWidth(platz.width());
        noetig = QSize(qCeil(label->wordWrap() ? dok.idealWidth() : dok.size().width()),
                       qCeil(dok.size().height()));
    } else {
        const int flags = label->buddy() ? int(Qt::TextShowMnemonic) : 0;
        noetig = TextGroesse(label->fontMetrics(), label->text(), flags,
                             label->wordWrap() ? platz.width() : -1);
    }
    if (noetig.width() > platz.width() || noetig.height() > platz.height())
        fehler << QStringLiteral("%1 \"%2\": text needs %3, has %4")
                      .arg(Name(label), label->text(), Groesse(noetig), Groesse(platz.size()));
}

void PruefeKnopf(const QAbstractButton *knopf, QStringList &fehler)
{
    if (knopf->text().isEmpty())
        return;
    QStyle::SubElement bereich;
    if (qobject_cast<const QCheckBox *>(knopf))
        bereich = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(knopf))
        bereich = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QPushButton *>(knopf))
        bereich = QStyle::SE_PushButtonContents;
    else
        return;
    QStyleOptionButton opt;
    opt.initFrom(knopf);
    opt.text = knopf->text();
    const QRect platz = knopf->style()->subElementRect(bereich, &opt, knopf);
    const QSize noetig = knopf->fontMetrics().size(Qt::TextShowMnemonic, knopf->text());
    if (noetig.width() > platz.width() || noetig.height() > platz.height())
        fehler << QStringLiteral("%1 \"%2\": text needs %3, has %4")
                      .arg(Name(knopf), knopf->text(), Groesse(noetig), Groesse(platz.size()));
}

// A header elides a section's text that is wider than its label area.
void PruefeKopf(const QHeaderView *kopf, QStringList &fehler)
{
    const QAbstractItemModel *modell = kopf->model();
    if (!modell)
        return;
    for (int i = 0; i < kopf->count(); ++i) {
        if (kopf->isSectionHidden(i))
            continue;
        const QString text = modell->headerData(i, kopf->orientation()).toString();
        QStyleOptionHeader opt;
        opt.initFrom(kopf);
        opt.rect = QRect(0, 0, kopf->sectionSize(i), kopf->height());
        opt.section = i;
        opt.text = text;
        opt.textAlignment = kopf->defaultAlignment();
        const QRect platz = kopf->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, kopf);
        const int noetig = kopf->fontMetrics().horizontalAdvance(text);
        if (noetig > platz.width() || kopf->fontMetrics().height() > platz.height())
            fehler << QStringLiteral("%1 section \"%2\": text needs %3 wide, has %4")
                          .arg(Name(kopf), text)
                          .arg(noetig)
                          .arg(platz.width());
    }
}

// The film table may elide a name or an info (its tooltip shows it whole),
// never a time: the cells of the columns "Zeit" and "Länge".
void PruefeZeiten(const QTreeWidget *tabelle, QStringList &fehler)
{
    const QStyle *stil = tabelle->style();
    const int rand = 2 * (stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabelle) + 1);
    for (int spalte = 0; spalte < tabelle->columnCount(); ++spalte) {
        const QString kopf = tabelle->headerItem()->text(spalte);
        if (kopf != QStringLiteral("Zeit") && kopf != QStringLiteral("Länge"))
            continue;
        for (int zeile = 0; zeile < tabelle->topLevelItemCount(); ++zeile) {
            const QString text = tabelle->topLevelItem(zeile)->text(spalte);
            const int noetig = tabelle->fontMetrics().horizontalAdvance(text) + rand;
            if (noetig > tabelle->columnWidth(spalte))
                fehler << QStringLiteral("time \"%1\" in column \"%2\" needs %3 wide, has %4")
                              .arg(text, kopf)
                              .arg(noetig)
                              .arg(tabelle->columnWidth(spalte));
        }
    }
}

// The window manager draws the title in a bold desktop font, beside the
// window's icon and its buttons, and some (openbox) show minimize and
// maximize even where a dialog asks for a close box only: this reserve is
// the icon, three buttons and the space around them: eight bold lines'
// height, what openbox needs at 9 and at 11 points.
void PruefeTitel(const QWidget *fenster, QStringList &fehler)
{
    QFont fett = QApplication::font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    const int noetig = fm.horizontalAdvance(fenster->windowTitle()) + 8 * fm.height();
    if (noetig > fenster->width())
        fehler << QStringLiteral("%1: title \"%2\" needs %3 wide, window has %4")
                      .arg(Name(fenster), fenster->windowTitle())
                      .arg(noetig)
                      .arg(fenster->width());
}

// Composite controls place their own parts; only the controls themselves
// are compared.
bool Zusammengesetzt(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QMenuBar *>(w) || qobject_cast<const QAbstractButton *>(w);
}

void PruefeUeberlappung(const QWidget *eltern, QStringList &fehler)
{
    QList<const QWidget *> kinder;
    for (const QObject *o : eltern->children()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        if (w && !w->isWindow() && w->isVisible())
            kinder << w;
    }
    for (qsizetype i = 0; i < kinder.size(); ++i) {
        const QRect g = kinder[i]->geometry();
        // The film table is four times the list's rounded width: where a
        // fifth of the client area rounds up, its right frame reaches up to
        // two pixels past the edge. That is the window's arithmetic; only
        // the frame is hidden, the columns' texts are checked on their own.
        const int rundung = kinder[i]->objectName() == QLatin1String("ListView1") ? 2 : 0;
        if (!eltern->rect().adjusted(0, 0, rundung, 0).contains(g))
            fehler << QStringLiteral("%1 at %2,%3 %4 leaves %5 (%6)")
                          .arg(Name(kinder[i]))
                          .arg(g.x())
                          .arg(g.y())
                          .arg(Groesse(g.size()), Name(eltern), Groesse(eltern->size()));
        for (qsizetype j = i + 1; j < kinder.size(); ++j) {
            if (g.intersects(kinder[j]->geometry()))
                fehler << QStringLiteral("%1 overlaps %2")
                              .arg(Name(kinder[i]), Name(kinder[j]));
        }
        if (!Zusammengesetzt(kinder[i]))
            PruefeUeberlappung(kinder[i], fehler);
    }
}

// QMenu's own style option for an item: what its style draws the item with.
// The member is protected; naming it through a class that makes it public
// gives a pointer to QMenu's own member, called on the menu as it is.
struct OffenesMenue : QMenu
{
    using QMenu::initStyleOption;
};
constexpr auto StilOptionVon = &OffenesMenue::initStyleOption;

// An open menu: every item inside it, its caption in the room the style
// leaves beside the shortcut column, its shortcut text in that column.
void PruefeMenue(QMenu *menue, QStringList &fehler)
{
    const QFontMetrics fm = menue->fontMetrics();
    const QStyle *stil = menue->style();
    const QString name = menue->title().remove(u'&');
    for (QAction *a : menue->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QRect r = menue->actionGeometry(a);
        if (r.isEmpty() || !menue->rect().contains(r)) {
            fehler
                << QStringLiteral("menu \"%1\": item \"%2\" outside the menu").arg(name, a->text());
            continue;
        }
        QStyleOptionMenuItem opt;
        (menue->*StilOptionVon)(&opt, a);
        const QString kuerzel = a->shortcut().toString(QKeySequence::NativeText);
        const int kuerzelBreite = fm.horizontalAdvance(kuerzel);
        if (!kuerzel.isEmpty() && kuerzelBreite > opt.reservedShortcutWidth)
            fehler << QStringLiteral("menu \"%1\": shortcut \"%2\" needs %3 wide, has %4")
                          .arg(name, kuerzel)
                          .arg(kuerzelBreite)
                          .arg(opt.reservedShortcutWidth);
        // What the style adds around an item's text, measured on a wide
        // one: styles give a short item a minimum width.
        QStyleOptionMenuItem leer = opt;
        leer.text.clear();
        const int breit = 10000;
        const int rahmen
            = stil->sizeFromContents(QStyle::CT_MenuItem, &leer, QSize(breit, fm.height()), menue)
                  .width()
            - breit;
        const int noetig
            = fm.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, a->text())
                  .width();
        const int platz = r.width() - rahmen - opt.reservedShortcutWidth;
        if (noetig > platz)
            fehler << QStringLiteral("menu \"%1\": item \"%2\" needs %3 wide, has %4")
                          .arg(name, a->text())
                          .arg(noetig)
                          .arg(platz);
    }
}

// Everything that must fit in the window.
QStringList Pruefe(QWidget &fenster)
{
    QStringList fehler;
    PruefeTitel(&fenster, fehler);
    PruefeUeberlappung(&fenster, fehler);
    for (const QLabel *label : fenster.findChildren<QLabel *>()) {
        if (label->isVisible())
            PruefeLabel(label, fehler);
    }
    for (const QAbstractButton *knopf : fenster.findChildren<QAbstractButton *>()) {
        if (knopf->isVisible())
            PruefeKnopf(knopf, fehler);
    }
    for (const QHeaderView *kopf : fenster.findChildren<QHeaderView *>()) {
        if (kopf->isVisible())
            PruefeKopf(kopf, fehler);
    }
    for (const QTreeWidget *tabelle : fenster.findChildren<QTreeWidget *>()) {
        if (tabelle->isVisible())
            PruefeZeiten(tabelle, fehler);
    }
    // Every title of the menu bar is in the bar, none behind its "»".
    for (const QMenuBar *leiste : fenster.findChildren<QMenuBar *>()) {
        for (QAction *a : leiste->actions()) {
            const QRect r = leiste->actionGeometry(a);
            if (r.isEmpty() || !leiste->rect().contains(r))
                fehler << QStringLiteral("menu title \"%1\" not in the menu bar").arg(a->text());
        }
        const auto *mehr = leiste->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        if (mehr && mehr->isVisible())
            fehler << QStringLiteral("the menu bar shows its overflow button");
    }
    return fehler;
}

// A catalogue in a folder of its own, the real platform (message boxes are
// real boxes) and the main window started on it.
struct Rundgang
{
    Rundgang()
    {
        const auto schreibe = [this](const QString &datei, const QByteArray &inhalt) {
            QFile f(ordner.filePath(datei));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        };
        schreibe(SenderDatei, "Das Erste\r\nZDF\r\narte\r\n3sat\r\n");
        schreibe(KassettenDatei, "Klassiker 1\r\n20:15\r\n04:00\r\n 3\r\n"
                                 "Der dritte Mann\r\narte\r\n01:45\r\nOriginalfassung, s/w\r\n"
                                 "Casablanca\r\nDas Erste\r\n01:42\r\n\r\n"
                                 "Der Gro\xdf"
                                 "e Diktator\r\n3sat\r\n02:05\r\nmit Werbung\r\n"
                                 "Dokumentationen\r\n00:00\r\n03:00\r\n 0\r\n");
        form = std::make_unique<Form1>(katalog, plattform);
        EXPECT_TRUE(form->Form_Load());
        // "Extras" completes itself as it opens, as a user's first look does.
        emit form->S5->aboutToShow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->StartTimer->isActive(); }, 2000));
        QCoreApplication::processEvents();
    }

    // Makes cassette k (0: none) and its film f current by clicks.
    void Waehle(int k, int f = 0)
    {
        form->WaehleKassette(k, f);
        QCoreApplication::processEvents();
    }

    QTemporaryDir ordner;
    QtPlattform plattform{ordner.path()};
    Katalog katalog;
    std::unique_ptr<Form1> form;
};

struct Fenster
{
    const char *name;
    bool modal;
    // Opens the window: a modal one is measured while it is open (return
    // nullptr); any other window is returned and measured as it is.
    std::function<QWidget *(Rundgang &)> oeffne;
};

// A further catalogue with a long name whose file is damaged: a search
// over all catalogues names it under its results.
void NichtLesbarerKatalog(Rundgang &r)
{
    const QString name = QStringLiteral("Beschädigte Sammlung aus dem Keller");
    LegeKatalogAn(r.ordner.path(), name);
    QFile f(r.ordner.filePath(QStringLiteral("Kataloge/") + name + u'/' + KassettenDatei));
    if (f.open(QIODevice::WriteOnly))
        f.write("A\r\nxx\r\n");
}

// Every window of the program. Add a new window here as one row.
const std::vector<Fenster> &AlleFenster()
{
    static const std::vector<Fenster> fenster = {
        {"Hauptfenster_ohne_Kassette", false,
         [](Rundgang &r) -> QWidget * { return r.form.get(); }},
        {"Hauptfenster_mit_Kassette", false,
         [](Rundgang &r) -> QWidget * {
             r.Waehle(1, 2);
             return r.form.get();
         }},
        {"neuen_Sender", true,
         [](Rundgang &r) -> QWidget * {
             r.form->NeuSender->trigger();
             return nullptr;
         }},
        {"Sender_loeschen", true,
         [](Rundgang &r) -> QWidget * {
             r.form->LoeschenSender->trigger();
             return nullptr;
         }},
        {"neue_Kassette", true,
         [](Rundgang &r) -> QWidget * {
             r.form->NeuKassette->trigger();
             return nullptr;
         }},
        {"Kassette_Eigenschaften", true,
         [](Rundgang &r) -> QWidget * {
             r.Waehle(1);
             r.form->SetKassettenEigenschaften->trigger();
             return nullptr;
         }},
        {"neuen_Film", true,
         [](Rundgang &r) -> QWidget * {
             r.Waehle(1);
             r.form->NeuFilm->trigger();
             return nullptr;
         }},
        {"Film_Eigenschaften", true,
         [](Rundgang &r) -> QWidget * {
             r.Waehle(1, 3);
             r.form->SetFilmEigenschaften->trigger();
             return nullptr;
         }},
        {"Meldung_keine_Kassette", true,
         [](Rundgang &r) -> QWidget * {
             r.Waehle(0);
             r.form->SetKassettenEigenschaften->trigger();
             return nullptr;
         }},
        {"Meldung_Lesefehler", true,
         [](Rundgang &r) -> QWidget * {
             r.plattform.fehler(LeseFehlerText(r.ordner.filePath(KassettenDatei)));
             return nullptr;
         }},
        {"Film_suchen", true,
         [](Rundgang &r) -> QWidget * {
             r.form->FilmSuchen->trigger();
             return nullptr;
         }},
        {"Platz_fuer_eine_Aufnahme", true,
         [](Rundgang &r) -> QWidget * {
             r.form->PlatzSuchen->trigger();
             return nullptr;
         }},
        // With the line below the list: two cassettes with room that are
        // write-protected.
        {"Platz_fuer_eine_Aufnahme_mit_weiteren", true,
         [](Rundgang &r) -> QWidget * {
             r.katalog.AddKassette(QStringLiteral("Archiv"), {0, 0}, {4, 0});
             r.katalog.Kassetten[2].ReadOnly = true;
             r.katalog.Kassetten[3].ReadOnly = true;
             r.form->PlatzSuchen->trigger();
             return nullptr;
         }},
        {"Etiketten", true,
         [](Rundgang &r) -> QWidget * {
             r.Waehle(1);
             r.form->EtikettenAlsPdf->trigger();
             return nullptr;
         }},
        {"Aufnahme_zerlegen", true,
         [](Rundgang &r) -> QWidget * {
             r.Waehle(1);
             r.form->AufnahmeZerlegen->trigger();
             return nullptr;
         }},
        {"Aufnahme_zerlegen_Suche", false,
         [](Rundgang &r) -> QWidget * {
             // The search before a cut, with its longest progress.
             auto *d = new ZerlegenForm(r.katalog, 1, r.plattform, AktuelleProzesse(),
                                        r.form.get());
             d->LabelSuche->setText(
                 QStringLiteral("Schlüsselbilder werden gelesen … 25 von 25"));
             d->LabelSuche->show();
             d->CommandSuche->show();
             d->show();
             return d;
         }},
        {"Aufnahme_wird_zerlegt", false,
         [](Rundgang &r) -> QWidget * {
             auto *f = new ZerlegenFortschritt(r.form.get());
             f->Zeige(QStringLiteral("Film 12 von 25: Der Große Diktator"), 500);
             f->ZeigeRest(QStringLiteral("noch etwa 23 Stunden 58 Minuten"));
             f->show();
             return f;
         }},
        {"Uebersicht", true,
         [](Rundgang &r) -> QWidget * {
             r.form->Uebersicht->trigger();
             return nullptr;
         }},
        {"Uebersicht_grosse_Sammlung", true,
         [](Rundgang &r) -> QWidget * {
             // 24 stations, a long name and an overfull tape.
             const int k = r.katalog.AnzKassetten + 1;
             r.katalog.AddKassette(
                 QStringLiteral("Die unendliche Geschichte / Das Imperium schlägt zurück "
                                "(Originalfassung mit Untertiteln, Director's Cut)"),
                 {0, 0}, {3, 0});
             for (int s = 1; s <= 20; ++s) {
                 const QString name = QStringLiteral("Sender Nummer %1").arg(s);
                 r.katalog.AddSender(name);
                 r.katalog.AddFilm(k, {0, 10}, QStringLiteral("Film %1").arg(s), name, QString());
             }
             r.form->Uebersicht->trigger();
             return nullptr;
         }},
        {"Frage_CSV_importieren", true,
         [](Rundgang &r) -> QWidget * {
             // The longer of its texts: appending refused for a long name.
             CsvImport ersetzen;
             ersetzen.kassetten = 12;
             ersetzen.filme = 148;
             ersetzen.neueSender = 3;
             CsvImport anhaengen = ersetzen;
             anhaengen.probleme << QStringLiteral(
                 "Zeile 2: Die Kassette „Urlaub 1998 – Größte Spielfilme aus dem Fernsehen, "
                 "Teil …“ gibt es schon im Katalog.");
             anhaengen.problemeGesamt = 1;
             r.plattform.wahl(CsvWahlText(anhaengen, ersetzen), QStringLiteral("CSV importieren"),
                              CsvKnoepfe);
             return nullptr;
         }},
        {"Frage", true,
         [](Rundgang &r) -> QWidget * {
             r.plattform.frage(QStringLiteral("Soll die Datei ersetzt werden?"),
                               QStringLiteral("Speichern"), QStringLiteral("Ersetzen"),
                               QStringLiteral("Abbrechen"));
             return nullptr;
         }},
        {"Sicherung_wiederherstellen_ohne_Sicherungen", true,
         [](Rundgang &r) -> QWidget * {
             r.form->SicherungWiederherstellen->trigger();
             return nullptr;
         }},
        {"Sicherung_wiederherstellen", true,
         [](Rundgang &r) -> QWidget * {
             LegeSicherungAn(r.ordner.path(), QDateTime(QDate(2026, 12, 12), QTime(20, 15)));
             QDir(r.ordner.path()).mkpath(QStringLiteral("Sicherungen/2026-12-13 09-00-00"));
             r.form->SicherungWiederherstellen->trigger();
             return nullptr;
         }},
        {"Frage_Sicherung_laden", true,
         [](Rundgang &r) -> QWidget * {
             r.plattform.frage(QStringLiteral("Die Sicherung vom 12.12.2026 20:15:00 laden?\n\n"
                                              "Die beschädigten Dateien bleiben als "
                                              "„Sender.dat.beschädigt-2026-12-13 18-40-06“ und "
                                              "„Kassetten.dat.beschädigt-2026-12-13 18-40-06“ "
                                              "erhalten."),
                               QStringLiteral("Sicherung laden"), QStringLiteral("Laden"),
                               QStringLiteral("Beenden"));
             return nullptr;
         }},
        {"Kataloge", true,
         [](Rundgang &r) -> QWidget * {
             LegeKatalogAn(r.ordner.path(), QStringLiteral("Größte Spielfilme aus dem Fernsehen"));
             r.form->Kataloge->trigger();
             return nullptr;
         }},
        // "In allen Katalogen" ticked (as kept from last time), with the
        // column "Katalog" and a catalogue named that could not be read.
        {"Film_suchen_in_allen_Katalogen", true,
         [](Rundgang &r) -> QWidget * {
             LegeKatalogAn(r.ordner.path(), QStringLiteral("Größte Spielfilme aus dem Fernsehen"));
             NichtLesbarerKatalog(r);
             QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"))
                 .setValue(QStringLiteral("FilmSuchenForm/AlleKataloge"), true);
             r.form->FilmSuchen->trigger();
             return nullptr;
         }},
        {"Platz_fuer_eine_Aufnahme_in_allen_Katalogen", true,
         [](Rundgang &r) -> QWidget * {
             LegeKatalogAn(r.ordner.path(), QStringLiteral("Größte Spielfilme aus dem Fernsehen"));
             NichtLesbarerKatalog(r);
             QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"))
                 .setValue(QStringLiteral("PlatzSuchenForm/AlleKataloge"), true);
             r.form->PlatzSuchen->trigger();
             return nullptr;
         }},
        {"Katalog_Name", true,
         [](Rundgang &r) -> QWidget * {
             KatalogNameForm frage(QStringLiteral("Katalog umbenennen"),
                                   QStringLiteral("Größte Spielfilme aus dem Fernsehen"),
                                   r.form.get());
             frage.exec();
             return nullptr;
         }},
        {"Kassette_verschieben", true,
         [](Rundgang &r) -> QWidget * {
             LegeKatalogAn(r.ordner.path(), QStringLiteral("Größte Spielfilme aus dem Fernsehen"));
             r.Waehle(1);
             r.form->KassetteVerschieben->trigger();
             return nullptr;
         }},
        {"Frage_Katalog_loeschen", true,
         [](Rundgang &r) -> QWidget * {
             r.plattform.frage(
                 QStringLiteral("Den leeren Katalog „Größte Spielfilme aus dem Fernsehen“ mit "
                                "seinen Sicherungen löschen?"),
                 QStringLiteral("Katalog löschen"), QStringLiteral("Löschen"),
                 QStringLiteral("Abbrechen"));
             return nullptr;
         }},
        {"Frage_Katalog_ersetzen", true,
         [](Rundgang &r) -> QWidget * {
             r.plattform.frage(
                 QStringLiteral("Den Katalog durch die Sicherung vom 12.12.2026 20:15:00 ersetzen?"),
                 QStringLiteral("Katalog ersetzen"), QStringLiteral("Ersetzen"),
                 QStringLiteral("Abbrechen"));
             return nullptr;
         }},
    };
    return fenster;
}

// Every menu of the bar as a user opens it, with Qt's texts as they are
// then, and once more after a dialog has loaded them: a menu that keeps the
// width it had for other texts cuts its shortcuts.
TEST(Menues, JederEintragUndJedesKuerzelPasst)
{
    Rundgang r;
    const auto oeffneUndPruefe = [&](const QString &runde) {
        QStringList fehler;
        for (QAction *titel : r.form->menuBar()->actions()) {
            QMenu *menue = titel->menu();
            if (!menue)
                continue;
            menue->popup(r.form->mapToGlobal(QPoint(0, 0)));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menue)) << menue->objectName().toStdString();
            PruefeMenue(menue, fehler);
            menue->hide();
        }
        EXPECT_TRUE(fehler.isEmpty()) << runde.toStdString() << ":\n"
                                      << fehler.join(u'\n').toStdString();
    };
    oeffneUndPruefe(QStringLiteral("first opening"));
    EXPECT_EQ(r.form->Rueckgaengig->shortcut().toString(QKeySequence::NativeText).toStdString(),
              "Strg+Z");
    EXPECT_EQ(r.form->Wiederherstellen->shortcut().toString(QKeySequence::NativeText).toStdString(),
              "Strg+Umschalt+Z");
    LadeQtTexte();
    oeffneUndPruefe(QStringLiteral("after a dialog"));
}

void PrintTo(const Fenster &f, std::ostream *os) { *os << f.name; }

class Textplatz : public ::testing::TestWithParam<Fenster>
{
};

TEST_P(Textplatz, JederTextPasstUndNichtsUeberlappt)
{
    Rundgang r;
    ASSERT_TRUE(r.form->isVisible());
    QStringList fehler;
    bool geoeffnet = false;
    bool keinDialog = false;
    if (GetParam().modal) {
        BeiDialog(
            [&](QDialog &d) {
                geoeffnet = true;
                fehler = Pruefe(d);
                QTest::keyClick(&d, Qt::Key_Escape);
            },
            &keinDialog);
        GetParam().oeffne(r);
        EXPECT_TRUE(geoeffnet) << "no window opened";
        EXPECT_FALSE(keinDialog);
    } else {
        QWidget *fenster = GetParam().oeffne(r);
        ASSERT_NE(fenster, nullptr);
        fehler = Pruefe(*fenster);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fenster, Textplatz, ::testing::ValuesIn(AlleFenster()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
