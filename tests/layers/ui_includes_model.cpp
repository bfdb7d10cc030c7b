#include "app/model/config_file.h"
