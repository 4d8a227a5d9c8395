// Names and creates temporary files for the backup manager's work: each call
// gives a new, empty file of the temporary folder, "XUQ" + a hexadecimal
// number + ".TMP", that no other caller can be given while it exists. The
// caller deletes it when done.
#pragma once

#include "runtime/Object.h"

#include <string>

class clsFicTemporal : public runtime::Object {
public:
    std::string typeName() const override { return "clsFicTemporal"; }

    // The temporary folder with its final "/"; "" when it cannot be had.
    std::string strGetTempPath() const;
    // The full path of a new, empty file; "" when none could be made. Silent.
    std::string strCrear() const;
};
