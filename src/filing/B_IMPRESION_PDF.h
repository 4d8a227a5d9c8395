// Whether PDF output is available, and the record of the last problem met in
// XUQ.INI [ImpresionPDF] (date, time, text; each incident replaces the last).
// The PDF library is linked into the program, so there is nothing to register:
// the check makes a small document, and a failure is recorded before the
// second try.
#pragma once

#include <string>

namespace B_IMPRESION_PDF {

// True when a PDF document could be made; never fails towards its caller.
bool booComprobarObjetoPdf();
// Records why PDF output is not available (the second chance of the check).
void RegistrarPdfcom(const std::string& p_strMotivo);
// Writes "Fecha" (YYYY/MM/DD), "Hora" (HH:MM:SS) and "Error" as three writes.
void RegistrarIncidenciaPdf(const std::string& p_strError);

}  // namespace B_IMPRESION_PDF
