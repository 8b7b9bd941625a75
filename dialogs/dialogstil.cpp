#include "dialogs/dialogstil.h"
