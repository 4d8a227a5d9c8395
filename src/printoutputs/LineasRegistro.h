// The record lines of a declaration's file as the internet route hands them
// to the transmission file: each line without its line end (LF, or CR LF),
// blank lines left out, in the file's order. The two halves of a large file
// are read on two threads: a string per line is an allocation each, the most
// of what this read costs.
#pragma once

#include <string>
#include <vector>

namespace printoutputs {

// False when the file cannot be opened. A read that fails midway ends the
// lines there, as the end of the file would.
bool booLeerLineasRegistro(const std::string& p_strFichero, std::vector<std::string>& p_lineas);

}  // namespace printoutputs
