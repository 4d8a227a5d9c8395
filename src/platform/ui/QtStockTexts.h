// The toolkit's own texts (file dialogs, context menus of entry boxes, the
// window menu of a child window, standard buttons) in the program's language:
// Castilian from Qt's translations, Basque from our table QtStockTexts.tsv.
// Installing a language makes Qt retranslate the dialogs already open.
#pragma once

#include <QString>

namespace platform {

// Replaces the toolkit's translation with the one of the language; does
// nothing before the application object exists. Without Qt's Castilian file
// the toolkit keeps its English texts.
void setQtLanguage(bool basque);

// The Basque text our table holds for the toolkit's text, empty when it has none.
QString basqueStockText(const char* context, const char* source);

// Rows of the table that could not be read (for the consistency test).
QStringList stockTextProblems();

}  // namespace platform
