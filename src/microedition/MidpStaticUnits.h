#ifndef PELLUMO_MICROEDITION_MIDPSTATICUNITS_H
#define PELLUMO_MICROEDITION_MIDPSTATICUNITS_H

#include <cstddef>

#include "lang/DStaticUnits.h"

namespace javax {
namespace microedition {

// The MIDP classes' units in start-up order; the program builds them after the class
// library's units (buildStaticUnits) and releases them before.
const qcl::lang::DStaticUnit* midpStaticUnits(std::size_t* count);

} // namespace microedition
} // namespace javax

#endif
