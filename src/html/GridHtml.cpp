#include "GridHtml.h"
