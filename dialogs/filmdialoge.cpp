#include "dialogs/filmdialoge.h"
