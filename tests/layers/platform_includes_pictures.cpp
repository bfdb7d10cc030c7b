#include "platform/pictures/png_encoder.h"
