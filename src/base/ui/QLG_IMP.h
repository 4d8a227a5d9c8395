// The system's Printer as the line reports use it: one job on the current
// printer, each line of text under the one before from the top of the sheet,
// a new sheet when the next line would not fit. Failures are ignored, as the
// reports expect: nothing is shown.
#pragma once

#include <cstdint>
#include <string>

#include <QFont>

class QPagedPaintDevice;

namespace QLG_IMP {

// Prints the text as one line in Courier New (or Courier, where the printer
// has no Courier New) at the size, bold or not; an empty text is an empty
// line of that size.
void ImprimirCadena(bool p_booNegrita, const std::string& p_strTexto, std::int32_t p_lngTamaño);
// Prints the text as one line with its top-left corner at the position, in
// twips from the corner of the printable area, where a form's footer goes;
// the next line goes on under the last one printed by ImprimirCadena, and
// no new sheet is started.
void ImprimirCadenaEn(std::int32_t p_lngX, std::int32_t p_lngY, bool p_booNegrita, const std::string& p_strTexto,
                      std::int32_t p_lngTamaño);
// The next lines start on a new sheet.
void NuevaPagina();
// Ends the job, so its sheets are printed; false when nothing was printed
// or the printer refused the job.
bool FinDocumento();
// Drops the job: nothing is printed.
void CancelarDocumento();
// The sheets printed so far in the job.
int intPaginas();

// The current printer's orientation (1 portrait, 2 landscape) and copies,
// kept for the jobs that follow, as the system's Printer keeps them.
void Orientacion(std::int32_t p_lngOrientacion);
std::int32_t Orientacion();
void Copias(std::int32_t p_lngCopias);
std::int32_t Copias();

// Where the lines go until the job ends: a printer or PDF writer the caller
// keeps alive; null (the default) is the current printer of the system.
void usarDispositivo(QPagedPaintDevice* p_Dispositivo);

// The face of a line: Courier New when it is there, else the fixed-pitch face.
QFont fuenteLinea(std::int32_t p_lngTamaño, bool p_booNegrita);

}  // namespace QLG_IMP
