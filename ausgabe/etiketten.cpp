// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ausgabe/etiketten.h"

#include "ausgabe/ausgabebefehle.h"
#include "core/katalog.h"
#include "core/plattform.h"
#include "dialogs/befehle.h"
#include "dialogs/dateiordner.h"
#include "dialogs/dialogstil.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

// The PDF's resolution; QPdfWriter's own default.
constexpr int PdfAufloesung = 1200;

QPageLayout GanzeA4Seite()
{
    // No margins: the labels are placed from the paper's corner.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void RichteSchreiberEin(QPdfWriter &writer)
{
    writer.setResolution(PdfAufloesung);
    writer.setPageLayout(GanzeA4Seite());
    writer.setCreator(QStringLiteral("Kalvoren"));
}

// In the user's configuration folder ($XDG_CONFIG_HOME/kalvoren).
std::unique_ptr<QSettings> Einstellungen()
{
    return std::make_unique<QSettings>(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"));
}

double Versatz(const QVariant &wert)
{
    bool ok = false;
    const double v = wert.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    return std::clamp(std::round(v * 10) / 10, -GroessterVersatzMm, GroessterVersatzMm);
}

// How far the ink of a text reaches left of its origin and right of its
// advance, in the metrics' units (0 where it does not).
std::pair<qreal, qreal> Ueberhang(const QFontMetricsF &m, QStringView text)
{
    if (text.isEmpty())
        return {0, 0};
    return {std::max<qreal>(0, -m.leftBearing(text.front())),
            std::max<qreal>(0, -m.rightBearing(text.back()))};
}

} // namespace

QFont EtikettenFont(double punkte, bool fett)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // No ligatures: a name comes out of the PDF letter by letter, as typed.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

struct EtikettenSchrift::Geraet
{
    QBuffer puffer;
    QPdfWriter writer{&puffer};
    // One set of metrics per type size and weight.
    std::map<std::pair<int, bool>, QFontMetricsF> metriken;

    const QFontMetricsF &Metrik(double punkte, bool fett)
    {
        const std::pair<int, bool> schluessel{int(std::lround(punkte * 100)), fett};
        auto it = metriken.find(schluessel);
        if (it == metriken.end())
            it = metriken.emplace(schluessel, QFontMetricsF(EtikettenFont(punkte, fett), &writer))
                     .first;
        return it->second;
    }
};

EtikettenSchrift::EtikettenSchrift() : geraet(std::make_unique<Geraet>())
{
    RichteSchreiberEin(geraet->writer);
    Geraet *g = geraet.get();
    const double mmProEinheit = 25.4 / PdfAufloesung;
    // A text's width is where its ink lies: its advance, and where the first
    // glyph reaches left of its origin ("J") or the last right of its
    // advance, that much more.
    mass.Breite = [g, mmProEinheit](QStringView text, double punkte, bool fett) {
        const QFontMetricsF &m = g->Metrik(punkte, fett);
        return (m.horizontalAdvance(text.toString()) + Ueberhang(m, text).first
                + Ueberhang(m, text).second)
            * mmProEinheit;
    };
    // Heights per point of type, from the font at 10 points: the larger of
    // regular and bold.
    const double punktProEinheit = 72.0 / PdfAufloesung;
    mass.Zeile = mass.Oberlaenge = mass.Unterlaenge = 0;
    for (const bool fett : {false, true}) {
        const QFontMetricsF &m = g->Metrik(10, fett);
        mass.Zeile = std::max(mass.Zeile, m.lineSpacing() * punktProEinheit / 10);
        mass.Oberlaenge = std::max(mass.Oberlaenge, m.ascent() * punktProEinheit / 10);
        mass.Unterlaenge = std::max(mass.Unterlaenge, m.descent() * punktProEinheit / 10);
    }
    mass.Zeile = std::max(mass.Zeile, mass.Oberlaenge + mass.Unterlaenge);
}

EtikettenSchrift::~EtikettenSchrift() = default;

void MaleEtikettenSeite(QPainter &painter, const Katalog &katalog, const EtikettenAuftrag &auftrag,
                        int seite, const Textmass &mass, double einheitenProMm, bool umrisse)
{
    const EtikettenBogen &bogen = auftrag.Bogen();
    const auto rechteck
        = [&](int nummer) { return EtikettRechteck(bogen, nummer, auftrag.rechts, auftrag.unten); };
    if (umrisse) {
        QPen duenn(QColor(0xa0, 0xa0, 0xa0));
        duenn.setWidthF(0);
        painter.setPen(duenn);
        painter.setBrush(Qt::NoBrush);
        for (int n = 1; n <= bogen.Anzahl(); ++n) {
            const RechteckMm r = rechteck(n);
            painter.drawRect(QRectF(r.X * einheitenProMm, r.Y * einheitenProMm,
                                    r.Breite * einheitenProMm, r.Hoehe * einheitenProMm));
        }
    }
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < auftrag.kassetten.size(); ++i) {
        const EtikettStelle stelle = StelleVon(bogen, auftrag.beginn, int(i));
        if (stelle.Seite != seite)
            continue;
        const RechteckMm r = rechteck(stelle.Nummer);
        for (const EtikettText &t : EtikettInhalt(katalog, auftrag.kassetten[i], bogen, mass)) {
            const QFont font = EtikettenFont(t.Punkte, t.Fett);
            painter.setFont(font);
            // The ink of a first glyph that reaches left of its origin starts
            // at the text's place, not before it.
            const double einzug = Ueberhang(QFontMetricsF(font, painter.device()), t.Text).first;
            painter.drawText(QPointF((r.X + t.X) * einheitenProMm + einzug,
                                     (r.Y + t.Grundlinie) * einheitenProMm),
                             t.Text);
        }
    }
}

int SchreibeEtikettenPdf(const Katalog &katalog, const EtikettenAuftrag &auftrag, QIODevice &ziel)
{
    const EtikettenSchrift schrift;
    QPdfWriter writer(&ziel);
    RichteSchreiberEin(writer);
    writer.setTitle(QStringLiteral("Etiketten"));
    QPainter painter;
    if (!painter.begin(&writer))
        return 0;
    const double einheitenProMm = PdfAufloesung / 25.4;
    const int seiten = auftrag.Seiten();
    for (int s = 0; s < seiten; ++s) {
        if (s > 0 && !writer.newPage())
            return 0;
        MaleEtikettenSeite(painter, katalog, auftrag, s, schrift.Mass(), einheitenProMm);
    }
    return painter.end() ? seiten : 0;
}

QString SeitenText(int seiten)
{
    return seiten == 1 ? QStringLiteral("1 Seite") : QStringLiteral("%1 Seiten").arg(seiten);
}

QImage EtikettenVorschau(const Katalog &katalog, const EtikettenAuftrag &auftrag,
                         const Textmass &mass, int hoehe, qreal pixelVerhaeltnis, int seite)
{
    const int h = std::max(1, int(std::lround(hoehe * pixelVerhaeltnis)));
    const int b = std::max(1, int(std::lround(h * SeitenBreiteMm / SeitenHoeheMm)));
    QImage bild(b, h, QImage::Format_RGB32);
    bild.fill(Qt::white);
    const double einheitenProMm = h / SeitenHoeheMm;
    // As many dots per inch as units per inch, so that the type has the
    // size it has on paper.
    const int punkteProMeter = int(std::lround(einheitenProMm * 1000));
    bild.setDotsPerMeterX(punkteProMeter);
    bild.setDotsPerMeterY(punkteProMeter);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    MaleEtikettenSeite(painter, katalog, auftrag, seite, mass, einheitenProMm, true);
    painter.end();
    bild.setDevicePixelRatio(pixelVerhaeltnis);
    return bild;
}

// --- the dialog ------------------------------------------------------------

namespace {

QLabel *Beschriftung(QWidget *parent, const char *name, const QString &text, QWidget *fuer)
{
    auto *label = Neu<QLabel>(parent, name);
    RichteLabelEin(label);
    label->setText(text);
    // A screen reader names the control after its caption.
    label->setBuddy(fuer);
    return label;
}

// A box for an offset: one decimal, shown with a German decimal comma
// whatever the process's locale.
void RichteVersatzEin(QDoubleSpinBox *box)
{
    box->setLocale(QLocale(QLocale::German, QLocale::Germany));
    box->setDecimals(1);
    box->setRange(-GroessterVersatzMm, GroessterVersatzMm);
    box->setSingleStep(0.1);
    box->setAlignment(Qt::AlignRight);
}

// The preview: as large as the window lets it be, asking the layout for
// bevorzugt whatever its picture's size, so that the window can shrink
// again.
class VorschauFlaeche final : public QLabel
{
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return bevorzugt.expandedTo(minimumSize()); }
    QSize minimumSizeHint() const override { return minimumSize(); }
    std::function<void()> beiGroesse;
    QSize bevorzugt;

protected:
    void resizeEvent(QResizeEvent *ereignis) override
    {
        QLabel::resizeEvent(ereignis);
        if (beiGroesse)
            beiGroesse();
    }
};

QSettings DialogEinstellungen()
{
    return QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"));
}

} // namespace

EtikettenForm::EtikettenForm(const Katalog &katalog, Plattform &plattform, QWidget *parent)
    : QDialog(parent), katalog(katalog), plattform(plattform)
{
    setObjectName(QStringLiteral("EtikettenForm"));

    Combo1 = Neu<QComboBox>(this, "Combo1");
    for (const EtikettenBogen &bogen : EtikettenBoegen())
        Combo1->addItem(bogen.Titel);
    Label1 = Beschriftung(this, "Label1", QStringLiteral("&Bogen:"), Combo1);

    List1 = Neu<QListWidget>(this, "List1");
    // A list is not named by a buddy label, only by its own name.
    List1->setAccessibleName(QStringLiteral("Kassetten"));
    Label2 = Beschriftung(this, "Label2", QStringLiteral("&Kassetten:"), List1);
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        auto *eintrag = new QListWidgetItem(katalog.Kassetten[k].Name, List1);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(k == katalog.AktKassette ? Qt::Checked : Qt::Unchecked);
        eintrag->setToolTip(katalog.Kassetten[k].Name);
    }
    if (katalog.AktKassette > 0 && katalog.AktKassette <= katalog.AnzKassetten)
        List1->setCurrentRow(katalog.AktKassette - 1);
    else if (List1->count() > 0)
        List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Wide enough for a usual name, tall enough for a few; it grows with
    // the window.
    List1->setMinimumSize(fontMetrics().horizontalAdvance(QString(32, u'x')),
                          8 * fontMetrics().height());
    // Bild auf and Bild ab page the list where it has the focus, the
    // preview everywhere else.
    List1->installEventFilter(this);

    CommandAlle = new QPushButton(QStringLiteral("&Alle"), this);
    CommandAlle->setObjectName(QStringLiteral("CommandAlle"));
    CommandKeine = new QPushButton(QStringLiteral("Ke&ine"), this);
    CommandKeine->setObjectName(QStringLiteral("CommandKeine"));

    Spin1 = Neu<QSpinBox>(this, "Spin1");
    Spin1->setAlignment(Qt::AlignRight);
    Label3 = Beschriftung(this, "Label3", QStringLiteral("Beginnen bei &Etikett:"), Spin1);
    // The box takes only the sheet's labels; this says which.
    LabelBereich = Neu<QLabel>(this, "LabelBereich");
    RichteLabelEin(LabelBereich);
    Spin2 = Neu<QDoubleSpinBox>(this, "Spin2");
    RichteVersatzEin(Spin2);
    Label4 = Beschriftung(this, "Label4", QStringLiteral("Versatz nach &rechts (mm):"), Spin2);
    Spin3 = Neu<QDoubleSpinBox>(this, "Spin3");
    RichteVersatzEin(Spin3);
    Label5 = Beschriftung(this, "Label5", QStringLiteral("Versatz nach &unten (mm):"), Spin3);

    auto *vorschau = new VorschauFlaeche(this);
    vorschau->setObjectName(QStringLiteral("Vorschau"));
    Vorschau = vorschau;
    Vorschau->setAccessibleName(QStringLiteral("Vorschau"));
    Vorschau->setFrameStyle(QFrame::Box | QFrame::Plain);
    Vorschau->setAlignment(Qt::AlignCenter);
    Vorschau->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // At least twenty lines of the dialog's font high, so it grows with the
    // font, but no more than half the screen: at a large scale the dialog
    // must still fit on it. The window's size makes it larger.
    int vorschauHoehe = 20 * fontMetrics().height();
    // The first time it opens as large as two thirds of the screen's height.
    int bevorzugteHoehe = vorschauHoehe;
    if (const QScreen *bildschirm = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const int schirmHoehe = bildschirm->availableGeometry().height();
        vorschauHoehe
            = std::max(std::min(vorschauHoehe, schirmHoehe / 2), 8 * fontMetrics().height());
        bevorzugteHoehe = std::max(vorschauHoehe, schirmHoehe * 2 / 3);
    }
    const auto flaeche = [this](int hoehe) {
        return QSize(int(std::lround(hoehe * SeitenBreiteMm / SeitenHoeheMm)), hoehe)
            + 2 * QSize(Vorschau->frameWidth(), Vorschau->frameWidth());
    };
    Vorschau->setMinimumSize(flaeche(vorschauHoehe));
    vorschau->bevorzugt = flaeche(bevorzugteHoehe);

    CommandZurueck = new QPushButton(QStringLiteral("&Vorige Seite"), this);
    CommandZurueck->setObjectName(QStringLiteral("CommandZurueck"));
    CommandWeiter = new QPushButton(QStringLiteral("&Nächste Seite"), this);
    CommandWeiter->setObjectName(QStringLiteral("CommandWeiter"));
    for (QPushButton *knopf : {CommandZurueck, CommandWeiter})
        knopf->setAutoDefault(false);
    LabelSeite = Neu<QLabel>(this, "LabelSeite");
    RichteLabelEin(LabelSeite);
    LabelSeite->setAlignment(Qt::AlignCenter);

    Command1 = new QPushButton(QStringLiteral("&Speichern …"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    RichteKnoepfeEin(*this, Command1);

    auto *links = new QVBoxLayout;
    links->addWidget(Label1);
    links->addWidget(Combo1);
    links->addWidget(Label2);
    links->addWidget(List1, 1);
    auto *auswahl = new QHBoxLayout;
    auswahl->addWidget(CommandAlle);
    auswahl->addWidget(CommandKeine);
    auswahl->addStretch(1);
    links->addLayout(auswahl);
    auto *zahlen = new QGridLayout;
    zahlen->addWidget(Label3, 0, 0);
    zahlen->addWidget(Spin1, 0, 1);
    zahlen->addWidget(LabelBereich, 0, 2);
    zahlen->addWidget(Label4, 1, 0);
    zahlen->addWidget(Spin2, 1, 1);
    zahlen->addWidget(Label5, 2, 0);
    zahlen->addWidget(Spin3, 2, 1);
    zahlen->setColumnStretch(3, 1);
    links->addLayout(zahlen);

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(Vorschau, 1);
    auto *blaettern = new QHBoxLayout;
    blaettern->addWidget(CommandZurueck);
    blaettern->addWidget(LabelSeite, 1);
    blaettern->addWidget(CommandWeiter);
    rechts->addLayout(blaettern);

    auto *oben = new QHBoxLayout;
    oben->addLayout(links, 2);
    oben->addLayout(rechts, 3);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    auto *haupt = new QVBoxLayout(this);
    haupt->addLayout(oben, 1);
    haupt->addLayout(knoepfe);
    RichteDialogEin(*this, QStringLiteral("Etiketten"));
    // Unlike the editing dialogs this window can be resized and maximised:
    // the preview is read best large. The layout keeps it from getting
    // smaller than its texts need.
    setWindowFlags((windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint)
                   | Qt::WindowMaximizeButtonHint);
    haupt->setSizeConstraint(QLayout::SetDefaultConstraint);

    // The remembered choices.
    const auto einstellungen = Einstellungen();
    Combo1->setCurrentIndex(BogenNachSchluessel(einstellungen->value(EinstellungBogen).toString()));
    Spin2->setValue(Versatz(einstellungen->value(EinstellungRechts, 0.0)));
    Spin3->setValue(Versatz(einstellungen->value(EinstellungUnten, 0.0)));
    Combo1_Click();

    connect(Combo1, &QComboBox::currentIndexChanged, this, &EtikettenForm::Combo1_Click);
    connect(List1, &QListWidget::itemChanged, this, &EtikettenForm::ZeigeVorschau);
    connect(Spin1, &QSpinBox::valueChanged, this, &EtikettenForm::ZeigeVorschau);
    for (QDoubleSpinBox *box : {Spin2, Spin3})
        connect(box, &QDoubleSpinBox::valueChanged, this, &EtikettenForm::ZeigeVorschau);
    const auto setzeAlle = [this](Qt::CheckState zustand) {
        // One preview for the whole change, not one per cassette.
        geladen = false;
        for (int i = 0; i < List1->count(); ++i)
            List1->item(i)->setCheckState(zustand);
        geladen = true;
        ZeigeVorschau();
    };
    connect(CommandAlle, &QPushButton::clicked, this, [setzeAlle] { setzeAlle(Qt::Checked); });
    connect(CommandKeine, &QPushButton::clicked, this, [setzeAlle] { setzeAlle(Qt::Unchecked); });
    connect(CommandZurueck, &QPushButton::clicked, this, [this] { Blaettere(-1); });
    connect(CommandWeiter, &QPushButton::clicked, this, [this] { Blaettere(1); });
    auto *bildAuf = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(bildAuf, &QShortcut::activated, this, [this] { Blaettere(-1); });
    auto *bildAb = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(bildAb, &QShortcut::activated, this, [this] { Blaettere(1); });
    connect(Command1, &QPushButton::clicked, this, &EtikettenForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    geladen = true;
    ZeigeVorschau();
    vorschau->beiGroesse = [this] { ZeigeVorschau(); };
    SetzeTabReihenfolge({Combo1, List1, CommandAlle, CommandKeine, Spin1, Spin2, Spin3,
                         CommandZurueck, CommandWeiter, Command1, Command2});

    // The smallest size shows every text whole; the size of the last time
    // is taken again where it is not smaller than that or beyond the screen.
    haupt->activate();
    QFont fett = font();
    fett.setBold(true);
    const QFontMetrics titel(fett);
    // The title bar as the other dialogs reserve it: the bold title, the
    // icon and three buttons.
    const int titelBreite = titel.horizontalAdvance(windowTitle()) + 8 * titel.height();
    setMinimumSize(haupt->totalMinimumSize().expandedTo(QSize(titelBreite, 0)));
    QSize groesse = haupt->totalSizeHint().expandedTo(minimumSize());
    const QSize gespeichert = DialogEinstellungen().value(EinstellungGroesse).toSize();
    if (gespeichert.isValid())
        groesse = gespeichert.expandedTo(minimumSize());
    if (const QScreen *schirm = parent ? parent->screen() : QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(schirm->availableSize()).expandedTo(minimumSize());
    resize(groesse);
}

EtikettenForm::~EtikettenForm() = default;

EtikettenAuftrag EtikettenForm::Auftrag() const
{
    EtikettenAuftrag a;
    a.bogen = std::max(0, Combo1->currentIndex());
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->checkState() == Qt::Checked)
            a.kassetten.append(i + 1);
    }
    a.beginn = std::clamp(Spin1->value(), 1, a.Bogen().Anzahl());
    a.rechts = Spin2->value();
    a.unten = Spin3->value();
    return a;
}

void EtikettenForm::Combo1_Click()
{
    // Another sheet has another number of labels.
    const int anzahl = Auftrag().Bogen().Anzahl();
    Spin1->setRange(1, anzahl);
    LabelBereich->setText(QStringLiteral("(1 bis %1)").arg(anzahl));
    Spin1->setAccessibleDescription(QStringLiteral("1 bis %1").arg(anzahl));
    ZeigeVorschau();
}

void EtikettenForm::Merke() const
{
    const auto einstellungen = Einstellungen();
    einstellungen->setValue(EinstellungBogen, Auftrag().Bogen().Schluessel);
    einstellungen->setValue(EinstellungRechts, Spin2->value());
    einstellungen->setValue(EinstellungUnten, Spin3->value());
}

void EtikettenForm::done(int ergebnis)
{
    DialogEinstellungen().setValue(EinstellungGroesse, size());
    QDialog::done(ergebnis);
}

bool EtikettenForm::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // The list keeps its own Bild auf and Bild ab.
    if (objekt == List1 && ereignis->type() == QEvent::ShortcutOverride) {
        const int taste = static_cast<QKeyEvent *>(ereignis)->key();
        if (taste == Qt::Key_PageUp || taste == Qt::Key_PageDown) {
            ereignis->accept();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void EtikettenForm::Blaettere(int schritt)
{
    const int neu = std::clamp(seite + schritt, 0, Auftrag().Seiten() - 1);
    if (neu == seite)
        return;
    seite = neu;
    ZeigeVorschau();
}

void EtikettenForm::ZeigeVorschau()
{
    if (!geladen)
        return;
    const EtikettenAuftrag auftrag = Auftrag();
    Command1->setEnabled(!auftrag.kassetten.isEmpty());
    const int seiten = auftrag.Seiten();
    seite = std::clamp(seite, 0, seiten - 1);
    // As large as the room allows in A4's proportions.
    const QSize innen = Vorschau->contentsRect().size();
    const int hoehe = std::max(
        1, std::min(innen.height(), int(innen.width() * SeitenHoeheMm / SeitenBreiteMm)));
    Vorschau->setPixmap(QPixmap::fromImage(
        EtikettenVorschau(katalog, auftrag, schrift.Mass(), hoehe, devicePixelRatioF(), seite)));
    const QString text = QStringLiteral("Seite %1 von %2").arg(seite + 1).arg(seiten);
    LabelSeite->setText(text);
    Vorschau->setAccessibleDescription(text);
    CommandZurueck->setEnabled(seite > 0);
    CommandWeiter->setEnabled(seite + 1 < seiten);
}

void EtikettenForm::Command1_Click()
{
    const EtikettenAuftrag auftrag = Auftrag();
    if (auftrag.kassetten.isEmpty())
        return;
    const QString pfad = plattform.speichernUnter(
        QStringLiteral("Etiketten als PDF"),
        QDir(DateiOrdner(OrdnerArt::Etiketten)).filePath(QStringLiteral("Etiketten.pdf")),
        QStringLiteral("PDF-Dateien (*.pdf)"));
    if (pfad.isEmpty())
        return;
    MerkeDateiOrdner(OrdnerArt::Etiketten, pfad);
    QSaveFile datei(pfad);
    int seiten = 0;
    const bool ok = datei.open(QIODevice::WriteOnly)
        && (seiten = SchreibeEtikettenPdf(katalog, auftrag, datei)) > 0 && datei.commit();
    if (!ok) {
        const QString text = AusgabeFehlerText(datei);
        datei.cancelWriting();
        plattform.fehler(text);
        return;
    }
    Merke();
    const QFileInfo info(pfad);
    plattform.messageBox(QStringLiteral("%1 gespeichert, %2.\n\nOrdner: „%3“")
                             .arg(info.fileName(), SeitenText(seiten),
                                  QDir::toNativeSeparators(info.absolutePath())),
                         QStringLiteral("Etiketten gespeichert"));
    accept();
}

void EtikettenAlsPdf_Click(Umgebung &u)
{
    EtikettenForm form(u.katalog, u.plattform, u.fenster);
    form.exec();
}
