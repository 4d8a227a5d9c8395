// A dictionary for a worker thread that works beside the run's own over the
// same definitions: it shares them, and keeps where it finds their
// properties in a lane of its own (see clsgestorObjetos::useOwnLane).
#pragma once

#include <memory>

#include "objects/clsgestorObjetos.h"

namespace objects {

std::shared_ptr<clsgestorObjetos> dictionaryForWorker(const clsgestorObjetos& p_Run);

}  // namespace objects
