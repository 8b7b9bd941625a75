#include "dialogs/kassettendialoge.h"
