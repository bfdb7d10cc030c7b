#include "platform/pc/machine.h"
