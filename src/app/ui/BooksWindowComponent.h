// Registration of the books window ("Ostrelo.F_FACTURAS"), which the main
// window creates by class identifier.
#pragma once

namespace appui {

bool registerBooksWindowComponent();

}  // namespace appui
