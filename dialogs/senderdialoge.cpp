#include "dialogs/senderdialoge.h"
