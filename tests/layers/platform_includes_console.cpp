#include "console/door_console.h"
