// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Katalog;
class Plattform;
class QObject;
class QUndoStack;
class QWidget;
struct KatalogStand;

// The refusal of every command that would change a write-protected cassette.
inline const QString SchreibschutzText = QStringLiteral(
    "An dieser Kassette können keine Änderungen vorgenommen werden, das die Kassette "
    "schreibgeschützt ist.");

// What a command asks of the main window after it has changed the catalogue.
class Ansicht
{
public:
    virtual ~Ansicht() = default;
    virtual void ShowKassetten() = 0; // refill the cassette list; no cassette current
    virtual void AktListView() = 0;   // rebuild the film table of the current cassette
    // Makes cassette k current as if the user had clicked it in the list
    // (k = 0: none), then film f as if its row had been clicked, selected and
    // scrolled into view (f = 0: none).
    virtual void WaehleKassette(int k, int f = 0) = 0;
    // The name of the open catalogue ("" for the first; see core/kataloge.h).
    virtual QString KatalogName() const { return QString(); }
    // Opens the catalogue name in place of the open one as "Kataloge …"
    // does, then makes cassette k and film f current; false, with a
    // message, where it cannot.
    virtual bool OeffneKatalog(const QString &name, int k = 0, int f = 0)
    {
        (void)name, (void)k, (void)f;
        return false;
    }
};

// Everything a command works with. fenster is the parent of its dialogs.
struct Umgebung
{
    Katalog &katalog;
    Plattform &plattform;
    Ansicht &ansicht;
    QWidget *fenster = nullptr;
    // The history of undoable steps; none in tests that do not need it.
    QUndoStack *verlauf = nullptr;
};

// Records a change that has just been made to the catalogue (and saved) as
// one step of u.verlauf that can be undone and redone. vorher is the
// catalogue as it was before the change; text names the step in the words of
// the command ("Kassette „Urlaub 1998“ löschen"). kassetteVorher and
// kassetteNachher are the 1-based slots of the cassette the step is about
// before and after it (0: none), made current after an undo or a redo.
// Nothing is recorded when the catalogue equals vorher or there is no
// history. Recording changes and saves nothing; steps that could have been
// redone are dropped.
//
// An undo puts the catalogue back to vorher, a redo forward to what it was
// when the step was recorded, each with the write protection. Both then save
// both files as every command saves (a failed save shows its message and
// goes on), refill the main window's list and make the step's cassette
// current where it exists, otherwise none.
void MerkeSchritt(Umgebung &u, const KatalogStand &vorher, const QString &text,
                  int kassetteVorher, int kassetteNachher);

// How many steps the history keeps; older ones are forgotten.
inline constexpr int VerlaufGrenze = 100;

// A new, empty history of steps that keeps VerlaufGrenze of them, owned by
// parent.
QUndoStack *NeuerVerlauf(QObject *parent);

// A name as a step's text quotes it: „name“. A name longer than 60
// characters is cut to its first 59 and "…", so that the text stays short
// enough for a menu item.
QString Zitiert(const QString &name);

// The menu commands of the main window. Each tests its preconditions in a
// fixed order, shows one message at the first that fails, and otherwise opens
// its dialog modally (or removes), saves the affected file and refreshes.
void NeuSender_Click(Umgebung &u);
void LoeschenSender_Click(Umgebung &u);

void NeuKassette_Click(Umgebung &u);
void SetKassettenEigenschaften_Click(Umgebung &u);
void LoeschenKassette_Click(Umgebung &u);

void NeuFilm_Click(Umgebung &u);
void SetFilmEigenschaften_Click(Umgebung &u);
void LoeschenFilm_Click(Umgebung &u);

// "Als CSV exportieren …": asks for a file (proposing Kalvoren.csv in the
// folder of the last CSV file, the first time the documents folder) and writes the spreadsheet list of the catalogue there.
void CsvExport_Click(Umgebung &u);
// "CSV importieren …": asks for a file, reads it whole, names its problems or
// asks whether to append what it holds ("Importieren") or to make its
// cassettes the catalogue's ("Katalog ersetzen"), and does so as one
// undoable step; the list's first cassette is then current.
void CsvImport_Click(Umgebung &u);
// "Film suchen" and "Platz für eine Aufnahme": nothing is changed; the film
// or cassette chosen is made current in the main window.
void FilmSuchen_Click(Umgebung &u);
void PlatzSuchen_Click(Umgebung &u);

// "Sicherung wiederherstellen …": lists the backups, and replaces the
// catalogue by the one chosen, as one undoable step; both files then hold
// the backup's bytes.
void SicherungWiederherstellen_Click(Umgebung &u);

// "Übersicht": the whole catalogue at a glance; nothing is changed, the
// cassette (and film) chosen there is made current in the main window.
void Uebersicht_Click(Umgebung &u);
