// What the print-library retrieval does not build in: read-only settings of
// the program folder ("Bibliotecas.ini", section "Bibliotecas"), read at each
// use. "ClaveEditor": the publisher's Ed25519 public key (64 hexadecimal
// digits) every fetched archive and definition file is proven against;
// "Servidores": the library servers (host or host:port, separated by ",")
// whose address a packed file may bring with it.
#pragma once

#include <string>
#include <vector>

namespace packed {

std::string strClaveEditorBibliotecas();
// The settings file of the library retrieval, where the key is set.
std::string strFicheroBibliotecas();
std::vector<std::string> colServidoresPermitidos();
// Whether an address (host[:port], any case) is on the list.
bool booServidorPermitido(const std::string& p_strURL);

}  // namespace packed
