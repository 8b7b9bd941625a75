#include "dialogs/eingabefilter.h"
