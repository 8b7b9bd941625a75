// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/katalogsuche.h"
#include "core/platz.h"
#include "core/suche.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QDialog>
#include <QSortFilterProxyModel>

#include <array>
#include <memory>
#include <map>
#include <optional>
#include <vector>

class Katalog;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The role under which the tables give a cell's sort key: minutes for a
// time, the value for a number; none for a text.
inline constexpr int SortierRolle = Qt::UserRole + 1;

// Sorts a table by a clicked column: times and numbers by their value, texts
// in German order (case ignored, umlauts beside their base letter, "Teil 2"
// before "Teil 10"); equal entries in the table's own order (reversed when
// sorted downwards), not in the order an earlier sort left them.
class SortierteTabelle : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SortierteTabelle)

public:
    explicit SortierteTabelle(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *quelle) override;

protected:
    bool lessThan(const QModelIndex &links, const QModelIndex &rechts) const override;

private:
    // Each row's place in German order in a text column, made when the
    // column is first sorted: a sort of the full catalogue then compares
    // numbers, not texts, on every keystroke.
    const std::vector<int> &Raenge(int spalte) const;

    QCollator collator;
    mutable std::map<int, std::vector<int>> raenge;
};

// Every film of the catalogue in catalogue order, with the columns of the
// search table and the text a search looks at, both made once when the
// dialog opens. Made of several catalogues, the films of each in turn, with
// a last column "Katalog" that names each film's catalogue.
class FilmTabelle final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilmTabelle)

public:
    // Kassette, Nr, Zeit, Band, Sender, Film, Infos, Länge (and Katalog)
    static constexpr int Spalten = 8;

    explicit FilmTabelle(const Katalog &katalog, QObject *parent = nullptr);
    explicit FilmTabelle(const KatalogReihe &reihe, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    FilmStelle Stelle(int zeile) const { return zeilen[size_t(zeile)].stelle; }
    const QString &SuchTextVon(int zeile) const { return zeilen[size_t(zeile)].suchtext; }
    // The name of the row's catalogue ("" for the first).
    const QString &KatalogVon(int zeile) const { return namen[qsizetype(zeilen[size_t(zeile)].katalog)]; }

private:
    struct Zeile
    {
        FilmStelle stelle;
        std::array<QString, Spalten + 1> zellen;
        std::array<int, Spalten + 1> schluessel; // sort keys; -1 for a text
        QString suchtext;
        size_t katalog = 0;
    };
    std::vector<Zeile> zeilen;
    QStringList namen;
    int spalten = Spalten;
};

// The films of a FilmTabelle that the typed words find, in its order or
// sorted by a clicked column.
class FilmFilter final : public SortierteTabelle
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilmFilter)

public:
    explicit FilmFilter(FilmTabelle &quelle, QObject *parent = nullptr);

    // Filters anew for what the box now holds; the views follow at once.
    void SetzeAnfrage(QStringView eingabe);

    FilmStelle Stelle(int zeile) const;
    const QString &KatalogVon(int zeile) const;

protected:
    bool filterAcceptsRow(int zeile, const QModelIndex &parent) const override;

private:
    FilmTabelle &quelle;
    std::vector<char> passt; // per row of quelle: found by the query
};

// The cassettes that can take a film of a given length, best fit first. Of
// several catalogues, with a last column "Katalog".
class PlatzTabelle final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatzTabelle)

public:
    // Kassette, Frei, Nächster Film ab, Band, Filme (and Katalog)
    static constexpr int Spalten = 5;

    explicit PlatzTabelle(const Katalog &katalog, QObject *parent = nullptr);
    explicit PlatzTabelle(KatalogReihe reihe, QObject *parent = nullptr);

    // No length (the box reads "Fehler"): no cassette.
    void SetzeLaenge(std::optional<Zeit> laenge);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int Kassette(int zeile) const { return liste[size_t(zeile)].platz.kassette; }
    // The name of the row's catalogue ("" for the first).
    const QString &KatalogVon(int zeile) const { return reihe[liste[size_t(zeile)].katalog].name; }

    // The cassettes with time enough that the list leaves out.
    const Ausgelassene &Weggelassen() const { return ausgelassen; }

private:
    KatalogReihe reihe;
    std::vector<KatalogPlatz> liste;
    Ausgelassene ausgelassen;
};

// What both dialogs share: a text box with its caption (and, for a time, its
// echo), where there are further catalogues a check box "In allen Katalogen"
// (kept in the user's configuration) beside it, a table of hits, a caption that counts them, "Anzeigen" (default)
// and "Abbrechen". Enter, "Anzeigen" or a double-click choose a row. A click
// on a column header sorts by it; a cut cell shows its text whole as a
// tooltip. The window can be resized, the table grows with it, and its size
// is kept in the user's configuration for the next time.
class SuchFormular : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SuchFormular)

protected:
    SuchFormular(const QString &titel, const char *objektName, const QString &beschriftung,
                 const QString &tabellenName, const QString &anzahlBeschreibung, bool mitEcho,
                 QWidget *parent);

    // Shows the model in the table; muster holds a typical entry of each
    // column, for its width (a model with one column more gets a column
    // "Katalog" as wide as a catalogue's name); the columns dehnbar share
    // what the window has beyond that. Then sets the window's smallest and,
    // the first time, its remembered size.
    void SetzeModell(QAbstractItemModel *modell, QStringList muster, const QList<int> &dehnbar);
    // Makes the check box "In allen Katalogen" when the data folder
    // hauptOrdner holds further catalogues; ticked as it was last time.
    void MacheKaestchen(const QString &hauptOrdner);
    // Whether the search looks at every catalogue: the box is there and ticked.
    bool AlleKataloge() const;
    // The row "Anzeigen" stands for: the selected one, or else the first;
    // -1 with no rows.
    int GewaehlteZeile() const;
    // After every change of the hits: the count and "Anzeigen".
    void ZeigeAnzahl(const QString &text);
    // Names the catalogues a search over all of them had to leave out (a
    // line each under the count); hidden when there are none.
    void ZeigeNichtGelesen(const QStringList &namen);
    // Takes row zeile of the table as the choice and closes the dialog.
    virtual void Waehle(int zeile) = 0;
    // Saves the window's size, however it closes.
    void done(int ergebnis) override;

    QLabel *Label1;
    QLineEdit *Text1;
    QLabel *Label2 = nullptr; // the echo of a time box
    QCheckBox *Check1 = nullptr; // "In allen Katalogen"; only with further catalogues
    QTableView *Tabelle1;
    QLabel *LabelAnzahl;
    QLabel *LabelNichtGelesen; // further catalogues that could not be read
    QPushButton *Command1;
    QPushButton *Command2;

private:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

    QHBoxLayout *eingabe;
    bool groesseGesetzt = false;
};

// "Film suchen": every film whose texts hold every typed word.
class FilmSuchenForm final : public SuchFormular
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilmSuchenForm)

public:
    // hauptOrdner: the data folder, for "In allen Katalogen" (none: only
    // katalog); offenName: the name of katalog there.
    explicit FilmSuchenForm(const Katalog &katalog, QWidget *parent = nullptr,
                            const QString &hauptOrdner = QString(),
                            const QString &offenName = QString());

    // The film chosen by "Anzeigen", Enter or a double-click, and its
    // catalogue's name.
    FilmStelle Gewaehlt() const { return gewaehlt; }
    QString GewaehlterKatalog() const { return gewaehlterKatalog; }

    FilmFilter &Filter() { return *filter; }

protected:
    void done(int ergebnis) override;

private:
    void Text1_Change();
    void Waehle(int zeile) override;
    // Makes the table of the open catalogue or of all.
    void Fuelle();

    const Katalog &katalog;
    QString hauptOrdner;
    QString offenName;
    FilmTabelle *tabelle = nullptr;
    FilmFilter *filter = nullptr;
    FilmStelle gewaehlt;
    QString gewaehlterKatalog;
};

// "Platz für eine Aufnahme": the cassettes with room for a film of the typed
// length.
class PlatzSuchenForm final : public SuchFormular
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatzSuchenForm)

public:
    // hauptOrdner and offenName as for FilmSuchenForm.
    explicit PlatzSuchenForm(const Katalog &katalog, QWidget *parent = nullptr,
                             const QString &hauptOrdner = QString(),
                             const QString &offenName = QString());

    // The cassette chosen by "Anzeigen", Enter or a double-click, and its
    // catalogue's name.
    int Gewaehlt() const { return gewaehlt; }
    QString GewaehlterKatalog() const { return gewaehlterKatalog; }

private:
    void Text1_Change();
    void Waehle(int zeile) override;
    void Fuelle();

    const Katalog &katalog;
    QString hauptOrdner;
    QString offenName;
    PlatzTabelle *tabelle = nullptr;
    SortierteTabelle *sortiert = nullptr;
    QLabel *LabelWeitere; // the cassettes left out although their time would do
    int gewaehlt = 0;
    QString gewaehlterKatalog;
};

// The texts of the caption under the tables.
QString AnzahlFilmeText(int anzahl);
QString AnzahlKassettenText(int anzahl);
// In place of the count while the length box reads "Fehler".
inline const QString UngueltigeLaengeText = QStringLiteral("Bitte eine gültige Länge eingeben.");

// What "Film suchen" held when it last closed in this run of the program; it
// opens with that text again, selected, so that typing replaces it. Not kept
// across runs.
QString &LetzteFilmsuche();
