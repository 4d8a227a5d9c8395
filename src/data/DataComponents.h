// Registers the public classes of the data-access library for creation by
// class identifier: the storage interface as "Bolmer.clsInterfazAlmacDAO36"
// and "Dabsor.clsInterfazAlmacDAO36", the SQL generator as
// "Tardel.clsGestorConexSQL" and "Varnek.clsGestorConexSQL".
#pragma once

namespace data {

// True when every class was registered. Safe to call more than once.
bool registerDataComponents();

}  // namespace data
