#include "app/view/screen_viewer.h"
