// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/uebersicht.h"

#include "core/katalog.h"
#include "core/zeit.h"
#include "dialogs/befehle.h"
#include "dialogs/dialogstil.h"
#include "dialogs/einstellungen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QToolTip>

#include <algorithm>

namespace {

// Rows the cassette list shows without scrolling when the window opens
// the first time, and the station list; the fewest it can be made to show.
constexpr int SichtbareKassetten = 12;
constexpr int SichtbareSender = 6;
constexpr int WenigsteKassetten = 3;
constexpr int WenigsteSender = 2;
// The bar area the window opens with, and the narrowest it can be made, in
// average letters: room for a film's part to be pointed at even beside a
// long name.
constexpr int BandZeichen = 48;
constexpr int WenigsteBandZeichen = 12;
// The name column the window keeps at its narrowest, in average letters.
constexpr int WenigsteNamenZeichen = 10;

// In the user's configuration folder ($XDG_CONFIG_HOME/kalvoren), as the
// search windows keep their size.
const QString UebersichtGroesse = QStringLiteral("UebersichtForm/Groesse");

QColor Farbe(quint32 rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

// The row's text colour: the selection's where it is selected.
QColor TextFarbe(const QStyleOptionViewItem &option)
{
    const QPalette::ColorGroup gruppe
        = (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    return option.palette.color(gruppe,
                                (option.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                        : QPalette::Text);
}

// The row's background and focus frame, as the style draws an empty item.
void MaleHintergrund(QPainter *painter, const QStyleOptionViewItem &option)
{
    const QWidget *widget = option.widget;
    QStyle *stil = widget ? widget->style() : nullptr;
    if (stil)
        stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
}

// How high a bar is in a row of that font: most of a line, so that the
// row's text and its bar line up.
int BandHoehe(const QFontMetrics &fm) { return std::max(4, fm.height() - fm.descent()); }

// The name column of a row of breite pixels whose longest name is name
// pixels wide: all of it, up to half the row.
int HalbeZeile(int name, int breite) { return std::max(0, std::min(name, breite / 2)); }

} // namespace

void MaleAussehen(QPainter &painter, const QRect &rechteck, const SenderAussehen &aussehen,
                  int zeilenHoehe)
{
    if (rechteck.isEmpty())
        return;
    painter.save();
    painter.fillRect(rechteck, Farbe(aussehen.farbe));
    painter.setClipRect(rechteck, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor strich = Farbe(MusterStrichFarbe(aussehen.farbe));
    // The pattern's pitch and lines grow with the text, so that it reads
    // the same at any font size or scale.
    const int schritt = std::max(4, zeilenHoehe / 3);
    const int dicke = std::max(1, zeilenHoehe / 12);
    painter.setPen(QPen(strich, dicke, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    const int l = rechteck.left(), t = rechteck.top();
    const int r = rechteck.right() + 1, b = rechteck.bottom() + 1;
    const int h = rechteck.height();
    // Lines at 45 degrees through the whole rectangle.
    const auto schraeg = [&](bool steigend, int abstand) {
        for (int x = l - h; x < r + h; x += abstand) {
            if (steigend)
                painter.drawLine(x, b, x + h, t);
            else
                painter.drawLine(x, t, x + h, b);
        }
    };
    const auto waagerecht = [&] {
        for (int y = t + schritt / 2; y < b; y += schritt)
            painter.drawLine(l, y, r, y);
    };
    const auto senkrecht = [&] {
        for (int x = l + schritt / 2; x < r; x += schritt)
            painter.drawLine(x, t, x, b);
    };
    switch (aussehen.muster) {
    case Muster::Voll:
        break;
    case Muster::Schraeg:
        schraeg(true, schritt);
        break;
    case Muster::Gegenschraeg:
        schraeg(false, schritt);
        break;
    case Muster::Waagerecht:
        waagerecht();
        break;
    case Muster::Senkrecht:
        senkrecht();
        break;
    case Muster::Kreuzschraffur:
        schraeg(true, schritt + schritt / 2);
        schraeg(false, schritt + schritt / 2);
        break;
    case Muster::Gitter:
        waagerecht();
        senkrecht();
        break;
    case Muster::Punkte: {
        const int d = std::max(2, schritt / 2);
        for (int y = t + 1; y < b; y += schritt)
            for (int x = l + 1 + ((y - t) / schritt % 2) * schritt / 2; x < r; x += schritt)
                painter.fillRect(x, y, d, d, strich);
        break;
    }
    case Muster::Schachbrett: {
        const int feld = std::max(2, schritt / 2 + 1);
        for (int y = t, zeile = 0; y < b; y += feld, ++zeile)
            for (int x = l + (zeile % 2) * feld; x < r; x += 2 * feld)
                painter.fillRect(x, y, feld, feld, strich);
        break;
    }
    case Muster::Zickzack: {
        const int zacke = std::max(2, schritt / 2);
        for (int y = t + zacke; y < b + zacke; y += schritt) {
            QPolygon linie;
            for (int x = l - zacke, i = 0; x <= r + zacke; x += zacke, ++i)
                linie << QPoint(x, i % 2 ? y - zacke : y);
            painter.drawPolyline(linie);
        }
        break;
    }
    case Muster::Ringe: {
        const int d = std::max(3, schritt - 1);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (int y = t + 1; y < b; y += schritt + 1)
            for (int x = l + 1; x < r; x += schritt + 1)
                painter.drawEllipse(x, y, d - 1, d - 1);
        break;
    }
    case Muster::BreitStreifen: {
        // Broad bands with narrower gaps between them.
        painter.setPen(QPen(strich, std::max(2, schritt), Qt::SolidLine, Qt::FlatCap));
        for (int x = l - h; x < r + h; x += 2 * schritt + 2)
            painter.drawLine(x, b, x + h, t);
        break;
    }
    case Muster::Kreuze: {
        const int arm = std::max(1, schritt / 3);
        for (int y = t + arm + 1; y < b; y += schritt + arm)
            for (int x = l + arm + 1; x < r; x += schritt + arm) {
                painter.drawLine(x - arm, y, x + arm, y);
                painter.drawLine(x, y - arm, x, y + arm);
            }
        break;
    }
    }
    painter.restore();
}

// --- the cassettes -------------------------------------------------------------

KassettenBaender::KassettenBaender(const Katalog &katalog, const Uebersicht &uebersicht,
                                   QObject *parent)
    : QAbstractListModel(parent), uebersicht(uebersicht), laengste(int(uebersicht.laengsterBalken))
{
    zeilen.reserve(uebersicht.kassetten.size());
    for (const KassettenZahlen &z : uebersicht.kassetten) {
        const Kassette &kassette = katalog.Kassetten[z.kassette];
        Zeile zeile;
        zeile.kassette = z.kassette;
        zeile.name = kassette.Name;
        zeile.text = KassettenText(katalog, z);
        zeile.frei = FreiText(z.frei);
        zeile.laenge = InMinuten(kassette.Laenge);
        // The start times as the main window computes them: each film starts
        // where the one before it ends.
        Zeit start = kassette.Startzeit;
        for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
            const Film &film = katalog.Filme[z.kassette][f];
            if (f > 1)
                start = AddZeit(start, katalog.Filme[z.kassette][f - 1].Laenge);
            const SenderAussehen aussehen = SenderAussehenVon(SenderPlatz(katalog, film.Sender));
            zeile.minuten.push_back(InMinuten(film.Laenge));
            zeile.aussehen.push_back(aussehen);
            zeile.tipps << QStringLiteral("%1 %2 (%3), %4\n%3: %5")
                               .arg(FormatZeit(start), film.Name, film.Sender,
                                    FormatZeit(film.Laenge), AussehenText(aussehen));
        }
        zeilen.push_back(std::move(zeile));
    }
    SetzeReihenfolge(false);
}

void KassettenBaender::SetzeReihenfolge(bool nachFreiemPlatz)
{
    beginResetModel();
    reihenfolge.clear();
    for (int k : KassettenReihenfolge(uebersicht, nachFreiemPlatz))
        reihenfolge.push_back(size_t(k - 1));
    endResetModel();
}

int KassettenBaender::ZeileVon(int k) const
{
    for (size_t i = 0; i < reihenfolge.size(); ++i) {
        if (zeilen[reihenfolge[i]].kassette == k)
            return int(i);
    }
    return -1;
}

int KassettenBaender::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(reihenfolge.size());
}

QVariant KassettenBaender::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The bar is painted; what is read aloud says the same in words.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return ZeileBei(index.row()).text;
    return {};
}

BandMaler::BandMaler(const KassettenBaender &modell, QObject *parent)
    : QStyledItemDelegate(parent), modell(modell)
{}

void BandMaler::SetzeMasse(int name, int frei, int rand_, int luecke_)
{
    spalteName = name;
    spalteFrei = frei;
    rand = rand_;
    luecke = luecke_;
}

int BandMaler::NameBreite(const QRect &zeile) const
{
    return HalbeZeile(spalteName, zeile.width());
}

QRect BandMaler::BandRechteck(const QRect &zeile) const
{
    const int links = zeile.left() + rand + NameBreite(zeile) + rand;
    const int rechts = zeile.right() - rand - spalteFrei - rand; // inclusive
    const int hoehe = std::min(zeile.height() - 2, std::max(4, zeile.height() - 2 * rand));
    return QRect(links, zeile.top() + (zeile.height() - hoehe) / 2, std::max(0, rechts - links + 1),
                 hoehe);
}

BandGeometrie BandMaler::Geometrie(const QRect &zeile, const QModelIndex &index) const
{
    const KassettenBaender::Zeile &z = modell.ZeileBei(index.row());
    return BerechneBand(z.minuten, z.laenge, modell.Laengste(), BandRechteck(zeile).width(),
                        luecke);
}

QRect BandMaler::FilmRechteck(const QRect &zeile, const QModelIndex &index, int f) const
{
    const BandGeometrie g = Geometrie(zeile, index);
    const QRect band = BandRechteck(zeile);
    if (f < 1 || f > int(g.stuecke.size()))
        return {};
    const BandStueck &s = g.stuecke[size_t(f - 1)];
    return QRect(band.left() + s.x, band.top(), s.breite, band.height());
}

int BandMaler::FilmBei(const QRect &zeile, const QModelIndex &index, QPoint p) const
{
    const QRect band = BandRechteck(zeile);
    if (p.y() < band.top() || p.y() > band.bottom())
        return 0;
    return Geometrie(zeile, index).FilmBei(p.x() - band.left());
}

QString BandMaler::TippBei(const QRect &zeile, const QModelIndex &index, QPoint p) const
{
    const KassettenBaender::Zeile &z = modell.ZeileBei(index.row());
    if (p.x() < zeile.left() + rand + NameBreite(zeile) + rand)
        return z.name;
    const QRect band = BandRechteck(zeile);
    const BandGeometrie g = Geometrie(zeile, index);
    const int x = p.x() - band.left();
    const bool zuViel = x >= g.breite && x < g.breite + g.ueberBreite;
    if (const int f = FilmBei(zeile, index, p))
        return zuViel ? z.tipps[f - 1] + u'\n' + z.frei : z.tipps[f - 1];
    if ((x >= g.freiX && x < g.breite) || zuViel || p.x() > band.right())
        return z.frei;
    return {};
}

void BandMaler::paint(QPainter *painter, const QStyleOptionViewItem &option,
                      const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear(); // the text is the bar's words for the screen reader
    MaleHintergrund(painter, opt);

    const KassettenBaender::Zeile &z = modell.ZeileBei(index.row());
    const QRect r = option.rect;
    const QFontMetrics &fm = option.fontMetrics;
    painter->save();
    painter->setPen(TextFarbe(option));
    const int name = NameBreite(r);
    const QRect nameFeld(r.left() + rand, r.top(), name, r.height());
    painter->drawText(nameFeld, Qt::AlignLeft | Qt::AlignVCenter,
                      fm.elidedText(z.name, Qt::ElideRight, name));
    const QRect freiFeld(r.right() - rand - spalteFrei + 1, r.top(), spalteFrei, r.height());
    painter->drawText(freiFeld, Qt::AlignRight | Qt::AlignVCenter, z.frei);

    const QRect band = BandRechteck(r);
    const BandGeometrie g = Geometrie(r, index);
    const QRect ganz(band.left(), band.top(), g.breite, band.height());
    // The free rest: light, hatched, so that it reads as free without colour.
    if (g.freiBreite > 0) {
        const QRect frei(band.left() + g.freiX, band.top(), g.freiBreite, band.height());
        painter->fillRect(frei, QColor(0xF4, 0xF4, 0xF4));
        painter->fillRect(frei, QBrush(QColor(0x88, 0x88, 0x88), Qt::BDiagPattern));
    }
    // The films on the tape; what an overfull one holds beyond its end is
    // shown apart, below.
    for (const BandStueck &s : g.stuecke) {
        const QRect teil
            = QRect(band.left() + s.x, band.top(), s.breite, band.height()).intersected(ganz);
        if (!teil.isEmpty())
            MaleAussehen(*painter, teil, z.aussehen[size_t(s.film - 1)], fm.height());
    }
    // The tape's outline: its length even where it is empty.
    if (g.breite > 0) {
        painter->setPen(QColor(0x55, 0x55, 0x55));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(ganz.adjusted(0, 0, -1, -1));
    }
    // Past the tape's end, in red: how much too much, in words where they
    // fit.
    if (g.ueberBreite > 0) {
        const QRect zuViel(band.left() + g.breite, band.top(), g.ueberBreite, band.height());
        painter->fillRect(zuViel, Farbe(ZuVielFarbe));
        painter->setPen(Farbe(MusterStrichFarbe(ZuVielFarbe)));
        if (fm.horizontalAdvance(z.frei) + 2 * rand <= zuViel.width())
            painter->drawText(zuViel, Qt::AlignCenter, z.frei);
        else if (fm.horizontalAdvance(u'!') + 2 <= zuViel.width())
            painter->drawText(zuViel, Qt::AlignCenter, QStringLiteral("!"));
    }
    painter->restore();
}

QSize BandMaler::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The narrowest row: the narrowest bar area and a short name column.
    // Every row is as wide as the list; the window opens wider.
    const QFontMetrics &fm = option.fontMetrics;
    return QSize(4 * rand + spalteFrei + band
                     + std::min(spalteName, WenigsteNamenZeichen * fm.averageCharWidth()),
                 fm.height() + 2 * rand);
}

bool BandMaler::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                          const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tipp = TippBei(option.rect, index, event->pos());
    if (tipp.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tipp, view, option.rect);
    return true;
}

bool BandMaler::editorEvent(QEvent *event, QAbstractItemModel *model,
                            const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *maus = static_cast<QMouseEvent *>(event);
        if (maus->button() == Qt::LeftButton) {
            if (const int f = FilmBei(option.rect, index, maus->position().toPoint())) {
                emit FilmGeklickt(index.row(), f);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// --- the stations ---------------------------------------------------------------

SenderBalken::SenderBalken(const Uebersicht &uebersicht, QObject *parent)
    : QAbstractListModel(parent), uebersicht(uebersicht)
{}

int SenderBalken::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(uebersicht.sender.size());
}

QVariant SenderBalken::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const SenderZeit &s = ZeitBei(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QStringLiteral("%1: %2 aufgenommen").arg(s.name, DauerText(s.minuten));
    // The look in words for a screen reader, which knows no colours.
    if (role == Qt::AccessibleDescriptionRole)
        return AussehenText(SenderAussehenVon(s.platz));
    // The whole name, however short its column, and its look in words.
    if (role == Qt::ToolTipRole)
        return QStringLiteral("%1: %2 aufgenommen\n%3")
            .arg(s.name, DauerText(s.minuten), AussehenText(SenderAussehenVon(s.platz)));
    return {};
}

SenderMaler::SenderMaler(const SenderBalken &modell, QObject *parent)
    : QStyledItemDelegate(parent), modell(modell)
{}

void SenderMaler::SetzeMasse(int name, int zahl, int rand_)
{
    spalteName = name;
    spalteZahl = zahl;
    rand = rand_;
}

void SenderMaler::paint(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    MaleHintergrund(painter, opt);

    const SenderZeit &s = modell.ZeitBei(index.row());
    const SenderAussehen aussehen = SenderAussehenVon(s.platz);
    const QRect r = option.rect;
    const QFontMetrics &fm = option.fontMetrics;
    const int hoehe = BandHoehe(fm);
    const int oben = r.top() + (r.height() - hoehe) / 2;
    painter->save();
    // The swatch: the station's look as the tape bars show it.
    const QRect muster = MusterRechteck(r, fm);
    MaleAussehen(*painter, muster, aussehen, fm.height());
    painter->setPen(QColor(0x55, 0x55, 0x55));
    painter->drawRect(muster.adjusted(0, 0, -1, -1));

    painter->setPen(TextFarbe(option));
    const int nameLinks = muster.right() + 1 + rand;
    const int name = HalbeZeile(spalteName, r.width());
    painter->drawText(QRect(nameLinks, r.top(), name, r.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(s.name, Qt::ElideRight, name));
    const int balkenLinks = nameLinks + name + rand;
    const int balkenRechts = r.right() - rand - spalteZahl - rand;
    const int platz = std::max(0, balkenRechts - balkenLinks + 1);
    const qint64 meiste = modell.Meiste();
    const int breite = meiste > 0 ? int((2 * s.minuten * platz + meiste) / (2 * meiste)) : 0;
    if (breite > 0)
        MaleAussehen(*painter, QRect(balkenLinks, oben, breite, hoehe), aussehen, fm.height());
    // The figure right beside its bar.
    painter->drawText(QRect(balkenLinks + breite + rand, r.top(), spalteZahl, r.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, DauerText(s.minuten));
    painter->restore();
}

QRect SenderMaler::MusterRechteck(const QRect &zeile, const QFontMetrics &fm) const
{
    const int hoehe = BandHoehe(fm);
    return QRect(zeile.left() + rand, zeile.top() + (zeile.height() - hoehe) / 2, hoehe, hoehe);
}

QSize SenderMaler::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QFontMetrics &fm = option.fontMetrics;
    return QSize(5 * rand + BandHoehe(fm) + spalteZahl + band
                     + std::min(spalteName, WenigsteNamenZeichen * fm.averageCharWidth()),
                 fm.height() + 2 * rand);
}

// --- the window ------------------------------------------------------------------

UebersichtForm::UebersichtForm(const Katalog &katalog, int aktKassette, QWidget *parent)
    : QDialog(parent), uebersicht(BerechneUebersicht(katalog))
{
    setObjectName(QStringLiteral("UebersichtForm"));

    LabelSumme = Neu<QLabel>(this, "LabelSumme");
    RichteLabelEin(LabelSumme);
    LabelSumme->setText(SummenText(uebersicht));

    baender = new KassettenBaender(katalog, uebersicht, this);
    maler = new BandMaler(*baender, this);
    ListeKassetten = Neu<QListView>(this, "ListeKassetten");
    ListeKassetten->setAccessibleName(QStringLiteral("Kassetten"));
    ListeKassetten->setModel(baender);
    ListeKassetten->setItemDelegate(maler);
    ListeKassetten->setSelectionMode(QAbstractItemView::SingleSelection);
    ListeKassetten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListeKassetten->setUniformItemSizes(true);
    ListeKassetten->setMouseTracking(true);

    CheckSortierung = new QCheckBox(QStringLiteral("Nach freiem Platz sortieren"), this);
    CheckSortierung->setObjectName(QStringLiteral("CheckSortierung"));

    LabelSender = Neu<QLabel>(this, "LabelSender");
    RichteLabelEin(LabelSender);
    LabelSender->setText(QStringLiteral("Sender"));
    senderBalken = new SenderBalken(uebersicht, this);
    senderMaler = new SenderMaler(*senderBalken, this);
    ListeSender = Neu<QListView>(this, "ListeSender");
    // A list is named by its accessible name, not by a buddy label.
    ListeSender->setAccessibleName(QStringLiteral("Sender"));
    ListeSender->setModel(senderBalken);
    ListeSender->setItemDelegate(senderMaler);
    ListeSender->setSelectionMode(QAbstractItemView::NoSelection);
    ListeSender->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListeSender->setUniformItemSizes(true);

    Command1 = new QPushButton(QStringLiteral("Anzeigen"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Schließen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    RichteKnoepfeEin(*this, Command1);

    // The columns from the font, so that the rows grow with it: the name as
    // wide as the longest (each row cuts it at half its width), the free
    // time as wide as the widest the catalogue can hold.
    const QFontMetrics fm = ListeKassetten->fontMetrics();
    const int rand = std::max(2, fm.averageCharWidth() / 2);
    const int luecke = std::max(1, fm.height() / 8);
    int name = fm.horizontalAdvance(QStringLiteral("Kassette"));
    for (int k = 1; k <= katalog.AnzKassetten; ++k)
        name = std::max(name, fm.horizontalAdvance(katalog.Kassetten[k].Name));
    int frei = 0;
    for (const KassettenZahlen &z : uebersicht.kassetten)
        frei = std::max(frei, fm.horizontalAdvance(FreiText(z.frei)));
    frei = std::max(frei, fm.horizontalAdvance(FreiText(0)));
    // One pixel more than the widest: a width rounded down would cut it.
    maler->SetzeMasse(name + 1, frei + 1, rand, luecke);

    int senderName = 0;
    int zahl = fm.horizontalAdvance(DauerText(0));
    for (const SenderZeit &s : uebersicht.sender) {
        senderName = std::max(senderName, fm.horizontalAdvance(s.name));
        zahl = std::max(zahl, fm.horizontalAdvance(DauerText(s.minuten)));
    }
    senderMaler->SetzeMasse(senderName + 1, zahl + 1, rand);

    // The lists never scroll sideways: each row is as wide as its list, the
    // name column taking the longest name up to half of it, the bars the
    // rest. The narrowest the window can be made leaves the bars
    // WenigsteBandZeichen letters; it opens with BandZeichen where the
    // screen has room (a large font on a small screen gets narrower bars,
    // never a window wider than the screen).
    const int zeileHoehe = fm.height() + 2 * rand;
    const int rahmen = 2 * ListeKassetten->frameWidth();
    const int schieber = ListeKassetten->verticalScrollBar()->sizeHint().width();
    const QScreen *schirm = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect platz = schirm ? schirm->availableGeometry() : QRect(0, 0, 100000, 100000);
    const int raender = 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + 2 * rand;
    maler->band = senderMaler->band = WenigsteBandZeichen * fm.averageCharWidth();
    const int schmalste = std::max(maler->sizeHint(QStyleOptionViewItem(), {}).width(),
                                   senderMaler->sizeHint(QStyleOptionViewItem(), {}).width())
        + rahmen + schieber;
    const auto zeilenBreite = [&](int feste, int name) {
        const int band = BandZeichen * fm.averageCharWidth();
        return feste + band + std::min(name, feste + band); // the name up to half
    };
    int breite = std::max(zeilenBreite(4 * rand + frei + 1, name),
                          zeilenBreite(5 * rand + BandHoehe(fm) + zahl + 1, senderName))
        + rahmen + schieber;
    breite = std::max(schmalste, std::min(breite, platz.width() * 9 / 10 - raender));
    ListeKassetten->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListeKassetten->setMinimumWidth(breite);
    ListeSender->setMinimumWidth(breite);
    ListeSender->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(LabelSumme);
    haupt->addWidget(ListeKassetten, 3);
    haupt->addWidget(CheckSortierung);
    haupt->addWidget(LabelSender);
    haupt->addWidget(ListeSender, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    haupt->addLayout(knoepfe);
    // It opens with as many rows as the screen has room for, up to the
    // usual number: a large font or scale on a small screen would otherwise
    // make the window taller than the screen (its title bar and frame need
    // some room too).
    const int hoechstens = platz.height() * 17 / 20;
    int kassettenZeilen = SichtbareKassetten;
    int senderZeilen = SichtbareSender;
    for (;;) {
        // Fixed heights: a list's own size hint would ask for more rows.
        ListeKassetten->setFixedHeight(kassettenZeilen * zeileHoehe + rahmen);
        ListeSender->setFixedHeight(senderZeilen * zeileHoehe + rahmen);
        haupt->invalidate();
        if (haupt->sizeHint().height() <= hoechstens
            || (kassettenZeilen <= WenigsteKassetten && senderZeilen <= WenigsteSender))
            break;
        if (kassettenZeilen > 2 * senderZeilen || senderZeilen <= WenigsteSender)
            --kassettenZeilen;
        else
            --senderZeilen;
    }
    haupt->activate();
    const QSize anfang = haupt->totalSizeHint();
    RichteDialogEin(*this, QStringLiteral("Übersicht"));
    // Unlike the editing dialogs the window can be resized, by its border:
    // the lists take what it gains, the cassettes three parts, the stations
    // one, and the bars grow with its width. The layout keeps it from
    // getting smaller than its texts and a few rows need.
    setWindowFlags(windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint);
    haupt->setSizeConstraint(QLayout::SetDefaultConstraint);
    for (QListView *liste : {ListeKassetten, ListeSender}) {
        liste->setMinimumWidth(schmalste);
        liste->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    ListeKassetten->setMinimumHeight(WenigsteKassetten * zeileHoehe + rahmen);
    ListeSender->setMinimumHeight(WenigsteSender * zeileHoehe + rahmen);
    haupt->invalidate();
    haupt->activate();
    QFont fett = font();
    fett.setBold(true);
    const QFontMetrics titel(fett);
    // The title bar as the other dialogs reserve it: the bold title, the
    // icon and three buttons.
    const int titelBreite = titel.horizontalAdvance(windowTitle()) + 8 * titel.height();
    setMinimumSize(haupt->totalMinimumSize().expandedTo(QSize(titelBreite, 0)));
    // The size of the last time, where it is not smaller than the texts
    // need or beyond the screen.
    QSize groesse = anfang.expandedTo(minimumSize());
    const QSize gespeichert = Einstellungen().value(UebersichtGroesse).toSize();
    if (gespeichert.isValid())
        groesse = gespeichert.expandedTo(minimumSize());
    groesse = groesse.boundedTo(platz.size()).expandedTo(minimumSize());
    resize(groesse);

    connect(CheckSortierung, &QCheckBox::toggled, this, &UebersichtForm::Sortiere);
    connect(maler, &BandMaler::FilmGeklickt, this, &UebersichtForm::Waehle);
    connect(ListeKassetten, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { Waehle(index.row(), 0); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        const QModelIndex aktuell = ListeKassetten->currentIndex();
        if (aktuell.isValid())
            Waehle(aktuell.row(), 0);
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The main window's cassette first, else the first one.
    const int zeile = std::max(0, baender->ZeileVon(aktKassette));
    if (baender->rowCount() > 0)
        ListeKassetten->setCurrentIndex(baender->index(zeile));
    Command1->setEnabled(baender->rowCount() > 0);
    SetzeTabReihenfolge({ListeKassetten, CheckSortierung, ListeSender, Command1, Command2});
}

void UebersichtForm::done(int ergebnis)
{
    Einstellungen().setValue(UebersichtGroesse, size());
    QDialog::done(ergebnis);
}

void UebersichtForm::Sortiere()
{
    // The chosen cassette stays chosen where the order moves it.
    const QModelIndex aktuell = ListeKassetten->currentIndex();
    const int k = aktuell.isValid() ? baender->ZeileBei(aktuell.row()).kassette : 0;
    baender->SetzeReihenfolge(CheckSortierung->isChecked());
    const int zeile = baender->ZeileVon(k);
    if (zeile >= 0) {
        ListeKassetten->setCurrentIndex(baender->index(zeile));
        ListeKassetten->scrollTo(baender->index(zeile));
    }
}

void UebersichtForm::Waehle(int zeile, int film)
{
    if (zeile < 0 || zeile >= baender->rowCount())
        return;
    gewaehltK = baender->ZeileBei(zeile).kassette;
    gewaehltF = film;
    accept();
}

void Uebersicht_Click(Umgebung &u)
{
    int kassette = 0;
    int film = 0;
    {
        UebersichtForm dialog(u.katalog, u.katalog.AktKassette, u.fenster);
        if (dialog.exec() != QDialog::Accepted)
            return;
        kassette = dialog.GewaehlteKassette();
        film = dialog.GewaehlterFilm();
    }
    // The window is closed and gone before the main window changes.
    u.ansicht.WaehleKassette(kassette, film);
}
