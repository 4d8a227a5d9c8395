// The toolkit's own texts (file dialogs, context menus of entry boxes, the
// window menu of a child window, standard buttons) in the program's language:
// Castilian from Qt's translations (with our table QtStockTexts.tsv where they
// lack a text), Basque from that table. The language is the default locale as
// well, so the file dialogs describe file types in it. Installing a language
// makes Qt retranslate the dialogs already open.
#pragma once

#include <QString>

namespace platform {

// Makes the language the default locale and replaces the toolkit's
// translation with the one of the language; the translation waits for the
// application object. Without Qt's Castilian file the toolkit keeps its
// English texts.
void setQtLanguage(bool basque);

// The Basque text our table holds for the toolkit's text, empty when it has none.
QString basqueStockText(const char* context, const char* source);

// The Castilian text our table holds for a text that Qt's file lacks, empty
// when it has none.
QString castilianStockText(const char* context, const char* source);

// Rows of the table that could not be read (for the consistency test).
QStringList stockTextProblems();

}  // namespace platform
