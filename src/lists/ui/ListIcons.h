// The pictures of the list control's buttons and row marks, drawn here so
// they look the same on every desktop theme.
#pragma once

#include <QIcon>

namespace listsui {

QIcon iconoBuscar();
QIcon iconoOrdenar();
QIcon iconoImprimir();
// Row marks: "*" (MARCA_NIF) and "@" (MARCA_ERR).
QIcon iconoMarcaNif();
QIcon iconoMarcaError();
// Directions of the sort dialog's order list.
QIcon iconoAscendente();
QIcon iconoDescendente();

}  // namespace listsui
