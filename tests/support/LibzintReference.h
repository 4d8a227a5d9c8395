// libzint's own Macro PDF417 symbol of the same bytes and settings, the
// reference our symbols and pictures are checked against where both must
// agree: sets of two or more, which libzint draws.
#pragma once

#include <zint.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace testsupport {

using LibzintSymbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

// The symbol with its picture (two pixels a module, a quiet zone of four
// modules), or with libzint's reason in errtxt.
inline LibzintSymbol libzintMacroSymbol(std::string_view bytes, int rows, int level, int index, int count,
                                        const std::string& fileId, int& status) {
    LibzintSymbol symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = level;
    symbol->option_3 = rows;
    symbol->whitespace_width = 4;
    symbol->whitespace_height = 4;
    symbol->structapp.index = index;
    symbol->structapp.count = count;
    std::snprintf(symbol->structapp.id, sizeof symbol->structapp.id, "%s", fileId.c_str());
    status = ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), 0);
    return symbol;
}

}  // namespace testsupport
