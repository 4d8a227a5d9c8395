/*
 * Builds a new dictionary over the run's Objetos and sets its lane before returning it.
 */
#include "objects/WorkerDictionary.h"

namespace objects {

std::shared_ptr<clsgestorObjetos> dictionaryForWorker(const clsgestorObjetos& p_Run)
{
    auto dictionary = std::make_shared<clsgestorObjetos>();
    dictionary->Objetos = p_Run.Objetos;
    dictionary->useOwnLane();
    return dictionary;
}

}  // namespace objects
