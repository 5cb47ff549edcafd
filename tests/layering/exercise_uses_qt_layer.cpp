// Built only by the unit.layering test, which expects the build to refuse it: the exercise is
// plain C++ and links only the run-time library, so the Qt layer's headers are out of its reach.
#include "Exercise.h"
#include "Shell.h"
