// The driver's seams filled for its tests: a validator that passes every
// record, a generator that loads nothing and a filing object whose outputs
// make nothing. The program fills them with the real ones (Prelmo's main);
// the driver's own defaults refuse.
#pragma once

#include "prelmo/Interfaces.h"

namespace prelmotest {

prelmo::Factorias factoriasQueAceptan();

}  // namespace prelmotest
