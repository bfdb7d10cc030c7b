#include "app/view/web_page.h"
