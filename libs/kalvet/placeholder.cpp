#include "kalvet/kalvet.h"
