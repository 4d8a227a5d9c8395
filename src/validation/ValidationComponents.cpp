// The table of the library's public classes and their registration.
#include "validation/ValidationComponents.h"

#include "platform/ComponentRegistry.h"
#include "validation/ClsValNifIntra.h"
#include "validation/General.h"
#include "validation/clsColPropiedades.h"
#include "validation/clsColeccion.h"
#include "validation/clsFicheroTemporal.h"
#include "validation/clsFicheroUnico.h"
#include "validation/clsTextoIdioma.h"
#include "validation/clsValBanco.h"
#include "validation/clsValCodISIN.h"
#include "validation/clsValFecha.h"
#include "validation/clsValMatricula.h"
#include "validation/clsValNIF.h"
#include "validation/clsValNumFijo.h"
#include "validation/clsValNumero.h"
#include "validation/iObservable.h"
#include "validation/iObserver.h"

namespace validation {

namespace {

template <class T>
bool registerUnderEveryName(const char* className)
{
    return platform::ComponentRegistry::registerClassUnder<T>(deliverableNames(), className);
}

}  // namespace

const std::vector<std::string>& deliverableNames()
{
    static const std::vector<std::string> names = {"Valkor", "Mervok", "Davrok"};
    return names;
}

bool registerValidationComponents()
{
    bool all = true;
    all &= registerUnderEveryName<clsValNIF>("clsValNIF");
    all &= registerUnderEveryName<ClsValNifIntra>("ClsValNifIntra");
    all &= registerUnderEveryName<clsValFecha>("clsValFecha");
    all &= registerUnderEveryName<clsValNumero>("clsValNumero");
    all &= registerUnderEveryName<clsValNumFijo>("clsValNumFijo");
    all &= registerUnderEveryName<clsValBanco>("clsValBanco");
    all &= registerUnderEveryName<clsValCodISIN>("clsValCodISIN");
    all &= registerUnderEveryName<clsValMatricula>("clsValMatricula");
    all &= registerUnderEveryName<General>("General");
    all &= registerUnderEveryName<clsFicheroTemporal>("clsFicheroTemporal");
    all &= registerUnderEveryName<clsFicheroUnico>("clsFicheroUnico");
    all &= registerUnderEveryName<clsColeccion>("clsColeccion");
    all &= registerUnderEveryName<clsColPropiedades>("clsColPropiedades");
    all &= registerUnderEveryName<clsTextoIdioma>("clsTextoIdioma");
    all &= registerUnderEveryName<iObserver>("iObserver");
    all &= registerUnderEveryName<iObservable>("iObservable");
    return all;
}

}  // namespace validation
