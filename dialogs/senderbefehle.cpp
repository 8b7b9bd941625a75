#include "dialogs/befehle.h"

// Filled in with the command's dialogs.
void NeuSender_Click(Umgebung &) {}
void LoeschenSender_Click(Umgebung &) {}
