#include "dialogs/befehle.h"

// Filled in with the command's dialogs.
void NeuFilm_Click(Umgebung &) {}
void SetFilmEigenschaften_Click(Umgebung &) {}
void LoeschenFilm_Click(Umgebung &) {}
