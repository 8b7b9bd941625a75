#include "dialogs/befehle.h"

// Filled in with the command's dialogs.
void NeuKassette_Click(Umgebung &) {}
void SetKassettenEigenschaften_Click(Umgebung &) {}
void LoeschenKassette_Click(Umgebung &) {}
