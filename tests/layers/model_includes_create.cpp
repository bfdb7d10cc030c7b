#include "app/create/news_compiler.h"
