#include "zemlosif/zemlosif.h"
