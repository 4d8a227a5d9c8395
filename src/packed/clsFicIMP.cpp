#include "packed/clsFicIMP.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "packed/clsXuqMD5.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "runtime/Collection.h"
#include "runtime/Text.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace packed {

namespace log = printengine::B_FUN_IMAGEN;

// The open container read line by line, knowing the byte that follows the
// last line read.
class clsFicIMP::Lector {
public:
    // The header ends before the mark line: it is never read as a record.
    Lector(const std::string& path, std::int64_t limite) : m_file(path, std::ios::binary), m_limite(limite) {}
    bool abierto() const { return m_file.is_open() && m_file.good(); }
    bool fin() { return posicion() > m_limite || m_file.peek() == std::char_traits<char>::eof(); }
    // One line without its CR LF, in the program's text; false when it is
    // longer than a header line may be.
    bool linea(std::string& texto)
    {
        std::string bytes;
        char c = 0;
        while (posicion() <= m_limite && m_file.get(c) && c != '\n') {
            if (bytes.size() >= kMaximoLineaCabecera) return false;
            bytes += c;
        }
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
        texto = platform::toUtf8(platform::CodePage::Ansi, bytes);
        m_file.clear();
        return true;
    }
    std::int64_t posicion() { return static_cast<std::int64_t>(m_file.tellg()) + 1; }
    void cerrar() { m_file.close(); }
    bool cerrado() const { return !m_file.is_open(); }

private:
    std::ifstream m_file;
    std::int64_t m_limite;
};

namespace {

const char* const kPropioCargar = "booCargar";

std::string numero(std::int64_t n) { return std::to_string(n); }

std::int64_t tamanoFichero(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

// The step's failure goes to the log with the run-time mark.
template <class Step>
bool paso(const char* contexto, ListaLog& informe, Step&& step)
{
    platform::Failure caught;
    if (platform::catchFailure(step, caught)) return true;
    if (!caught.description().empty()) log::AgregarLogError(caught.description(), contexto, informe, true);
    return false;
}

std::string texto(const runtime::Collection& row, const char* column)
{
    const runtime::Variant* value = row.find(column);
    std::string out;
    if (value) value->toString(out);
    return out;
}

bool nombreTablaSimple(const std::string& name)
{
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!(runtime::isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
}

// Adds the lines of the `bytes` bytes at `inicio` (1-based) of the file to
// `registros`, without CR LF, blank lines skipped, in the program's text;
// stops at `maximo` lines. False when the file is shorter.
bool leerLineas(const std::string& fichero, std::int64_t inicio, std::int64_t bytes, std::int64_t maximo,
                std::vector<std::string>& registros)
{
    std::ifstream origen(fichero, std::ios::binary);
    if (!origen || inicio < 1 || bytes < 0) return false;
    origen.seekg(inicio - 1);
    if (!origen) return false;
    constexpr std::size_t kTrozo = 1 << 16;
    std::string trozo(kTrozo, '\0');
    std::string linea;
    auto guardar = [&] {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!runtime::isBlank(linea) && static_cast<std::int64_t>(registros.size()) < maximo)
            // Nearly every line is plain ASCII, the same in both code pages.
            registros.push_back(runtime::isAscii(linea) ? linea : platform::toUtf8(platform::CodePage::Ansi, linea));
        linea.clear();
    };
    for (std::int64_t queda = bytes; queda > 0;) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(queda, kTrozo));
        origen.read(trozo.data(), static_cast<std::streamsize>(n));
        if (static_cast<std::size_t>(origen.gcount()) != n) return false;
        std::string_view resto(trozo.data(), n);
        for (std::size_t salto; (salto = resto.find('\n')) != std::string_view::npos; resto.remove_prefix(salto + 1)) {
            linea.append(resto.substr(0, salto));
            guardar();
        }
        linea.append(resto);
        queda -= static_cast<std::int64_t>(n);
    }
    if (!linea.empty()) guardar();
    return true;
}

}  // namespace

std::optional<std::int64_t> lngNumeroInicial(const std::string& p_strTexto)
{
    const std::string t = runtime::trim(p_strTexto);
    std::int64_t n = 0;
    std::size_t i = 0;
    for (; i < t.size() && runtime::isDigit(t[i]); ++i) {
        if (n > (std::int64_t(1) << 50)) return std::nullopt;
        n = n * 10 + (t[i] - '0');
    }
    return n;
}

clsFicIMP::~clsFicIMP() { LiberarResultados(); }

void clsFicIMP::LiberarResultados()
{
    if (colArchivosWMF) {
        // Taken off from the front, each image file deleted.
        while (!colArchivosWMF->empty()) {
            QLG_FIC::booBorrarFichero(colArchivosWMF->front().ARCHIVO);
            colArchivosWMF->erase(colArchivosWMF->begin());
        }
    }
    colArchivosWMF.reset();
    colRegsRIM.reset();
    colVariables.reset();
    objFTP.reset();
}

std::string clsFicIMP::strValorVariable(const std::string& p_strNombre) const
{
    std::string valor;
    if (colVariables)
        if (const VariableDocumento* variable = colVariables->find(p_strNombre)) valor = runtime::trim(variable->VALOR);
    if (valor.empty() && runtime::trimUpper(p_strNombre) == "VERSION") valor = "V0100";
    return valor;
}

bool clsFicIMP::booCargarFormato(db::Database* p_Dtb, ListaLog& p_colInforme, const std::string& p_strTabla)
{
    m_colFormato.reset();
    bool ok = false;
    platform::Failure caught;
    const bool sinFallo = platform::catchFailure([&] {
        if (!nombreTablaSimple(p_strTabla)) throw platform::Failure("Nombre de tabla no válido: " + p_strTabla);
        QLG_FOR_FIC::FormatoPtr formato = QLG_FOR_FIC::colNuevoFormato("XUQ");
        const runtime::CollectionPtr rows =
            QLG_BAS::colConsultaDAO(p_Dtb, "SELECT * FROM [" + p_strTabla + "] ORDER BY REGISTRO,ORDEN");
        if (!rows || !formato) return;
        QLG_FOR_FIC::RegistroPtr registro;
        std::string anterior;
        bool primero = true;
        for (const runtime::Variant& item : *rows) {
            const runtime::Collection* row = item.collectionPtr();
            if (!row) return;
            const std::string nombre = texto(*row, "REGISTRO");
            if (primero || nombre != anterior) {
                registro = QLG_FOR_FIC::colNuevoRegistro(nombre);
                if (!registro || !QLG_FOR_FIC::booAgregarRegistro(formato, registro)) return;
                anterior = nombre;
                primero = false;
            }
            if (!registro) return;
            const std::optional<std::int64_t> longitud = lngNumeroInicial(texto(*row, "LONGITUD"));
            if (!longitud || *longitud > 100000) throw platform::Failure("Longitud no válida en " + nombre);
            if (!QLG_FOR_FIC::colNuevoCampo(texto(*row, "CAMPO"), texto(*row, "TIPO"),
                                            static_cast<std::int32_t>(*longitud), texto(*row, "VAL_DEFECTO"),
                                            runtime::trimUpper(texto(*row, "DEFINE_REG")) == "S", registro))
                return;
        }
        QLG_FOR_FIC::ObtenerValoresCalculados(formato);
        m_colFormato = formato;
        ok = true;
    }, caught);
    if (!sinFallo) log::AgregarLogError(caught.description(), "booCargarFormato", p_colInforme, false);
    return ok;
}

bool clsFicIMP::booGenerarFichero(const std::string& p_strRIM, std::int32_t p_lngNumRIM,
                                  const std::vector<PreimpresoWMF>& p_colWMF,
                                  const VariablesDocumento* p_colVariablesInternet, std::string& p_strFichero,
                                  ListaLog& p_colInforme)
{
    const char* const ctx = "booGenerarFichero";
    bool fallo = false;
    const bool sinExcepcion = paso(ctx, p_colInforme, [&] {
        log::AgregarLogInformacion("Generación de fichero", ctx, p_colInforme);
        if (!QLG_FIC::booExisteFichero(p_strRIM)) {
            log::AgregarLogError("No se encuentra el archivo RIM '" + p_strRIM + "'.", ctx, p_colInforme, false);
            fallo = true;
            return;
        }
        const std::int64_t longRim = tamanoFichero(p_strRIM);
        log::AgregarLogInformacion("Tamaño fichero RIM: " + numero(longRim), ctx, p_colInforme);
        if (p_strFichero.empty()) {
            p_strFichero = QLG_BAS::strFicheroTemporal("XUQ");
            log::AgregarLogInformacion("Fichero resultado temporal: " + p_strFichero, ctx, p_colInforme);
        } else {
            QLG_FIC::booBorrarFichero(p_strFichero);
        }
        const std::size_t numVars = p_colVariablesInternet ? p_colVariablesInternet->size() : 0;
        std::ofstream salida(p_strFichero, std::ios::binary | std::ios::trunc);
        if (!salida) throw platform::Failure("No se pudo crear el archivo " + p_strFichero, 75);
        auto grabar = [&](const std::string& nombre, QLG_FOR_FIC::ValoresRegistro valores) {
            const std::string linea = QLG_FOR_FIC::strGenerarRegistro(QLG_FOR_FIC::colRegistroFormato(m_colFormato, nombre), valores);
            log::AgregarLogInformacion("Grabar: '" + strLineaVariableParaLog(linea) + "'.", ctx, p_colInforme);
            salida << platform::fromUtf8Lossy(platform::CodePage::Ansi, linea) << "\r\n";
        };
        QLG_FOR_FIC::ValoresRegistro def;
        def.add("TIPO", "IMP");
        def.add("SUBTIPO", "WMF+RIM");
        grabar("DEF", def);
        QLG_FOR_FIC::ValoresRegistro cf1;
        cf1.add("NUM_WMF", numero(static_cast<std::int64_t>(p_colWMF.size())));
        cf1.add("LONG_RIM", numero(longRim));
        cf1.add("NUM_RIM", numero(p_lngNumRIM));
        cf1.add("NUM_VARS", numero(static_cast<std::int64_t>(numVars)));
        grabar("CF1", cf1);
        for (const PreimpresoWMF& imagen : p_colWMF) {
            QLG_FOR_FIC::ValoresRegistro caw;
            caw.add("COD_WMF", imagen.CODIGO);
            caw.add("LON_WMF", numero(tamanoFichero(imagen.FICHERO)));
            grabar("CAW", caw);
        }
        if (numVars > 0)
            for (const VariableDocumento& variable : *p_colVariablesInternet) {
                QLG_FOR_FIC::ValoresRegistro vr;
                vr.add("VARIABLE", runtime::trim(variable.NOMBRE) + "=" + runtime::trim(variable.VALOR));
                grabar("VR:", vr);
            }
        salida.close();
        if (!salida) throw platform::Failure("Error de E/S", 57);
        for (const PreimpresoWMF& imagen : p_colWMF) {
            log::AgregarLogInformacion("Agregamos fichero WMF: '" + imagen.FICHERO + "'.", ctx, p_colInforme);
            if (!QLG_FIC::booAgregarFichero(p_strFichero, imagen.FICHERO)) {
                log::AgregarLogError("Error al agregar fichero.", ctx, p_colInforme, false);
                fallo = true;
                return;
            }
        }
        log::AgregarLogInformacion("Agregamos fichero RIM: '" + p_strRIM + "'.", ctx, p_colInforme);
        if (!QLG_FIC::booAgregarFichero(p_strFichero, p_strRIM)) {
            log::AgregarLogError("Error al agregar fichero.", ctx, p_colInforme, false);
            fallo = true;
            return;
        }
        log::AgregarLogInformacion("Agregamos HASH.", ctx, p_colInforme);
        clsXuqMD5 marca;
        marca.booUtilizarTemporal = false;
        if (!marca.booCodificarFichero(p_strFichero)) {
            log::AgregarLogError("Error al agregar el HASH.", ctx, p_colInforme, false);
            fallo = true;
            return;
        }
        log::AgregarLogInformacion("Fichero generado correctamente.", ctx, p_colInforme);
    });
    return sinExcepcion && !fallo;
}

bool clsFicIMP::booCargarRegistro(Lector& p_fichero, const std::string& p_strRegistro,
                                  std::optional<QLG_FOR_FIC::ValoresRegistro>& p_colValores, ListaLog& p_colInforme)
{
    const char* const ctx = "booCargarRegistro";
    p_colValores.reset();
    bool ok = false;
    const bool sinExcepcion = paso(ctx, p_colInforme, [&] {
        log::AgregarLogInformacion("Tipo de registro esperado: '" + p_strRegistro + "'.", ctx, p_colInforme);
        if (p_fichero.fin()) {
            log::AgregarLogError("Fin de fichero no esperado", ctx, p_colInforme, false);
            return;
        }
        std::string linea;
        if (!p_fichero.linea(linea)) {
            log::AgregarLogError("Registro demasiado largo.", ctx, p_colInforme, false);
            return;
        }
        log::AgregarLogInformacion("Registro='" + strLineaVariableParaLog(linea) + "'.", ctx, p_colInforme);
        std::string nombre;
        if (!QLG_FOR_FIC::booIdentificarRegistro(m_colFormato, linea, nombre)) {
            log::AgregarLogError("No se pudo identificar el registro.", ctx, p_colInforme, false);
            return;
        }
        if (nombre != runtime::trimUpper(p_strRegistro)) {
            log::AgregarLogError("El tipo de registro: '" + nombre + "' no es el esperado.", ctx, p_colInforme, false);
            return;
        }
        p_colValores = QLG_FOR_FIC::colValoresRegistro(linea, QLG_FOR_FIC::colRegistroFormato(m_colFormato, nombre));
        if (!p_colValores) {
            log::AgregarLogError("No se pudo recuperar los valores del registro.", ctx, p_colInforme, false);
            return;
        }
        ok = true;
    });
    if (!sinExcepcion || !ok) p_colValores.reset();
    return sinExcepcion && ok;
}

bool clsFicIMP::booCargarVariable(const std::string& p_strLinea, ListaLog& p_colInforme, bool p_booIgnorarErrores)
{
    const char* const ctx = "booCargarVariable";
    const std::size_t igual = p_strLinea.find('=');
    if (igual == std::string::npos || igual == 0) return true;
    const std::string nombre = runtime::trimUpper(p_strLinea.substr(0, igual));
    std::string valor = runtime::trim(p_strLinea.substr(igual + 1));
    if (nombre == "VERSION" && valor.empty()) valor = "V0100";
    if (!colVariables) colVariables = std::make_shared<VariablesDocumento>();
    const bool added = colVariables->add(nombre, valor);
    log::AgregarLogInformacion("- Nombre: " + nombre, ctx, p_colInforme);
    log::AgregarLogInformacion("- Valor: " + strValorParaLog(nombre, valor), ctx, p_colInforme);
    if (added || p_booIgnorarErrores) return true;
    log::AgregarLogError("Esta clave ya está asociada a un elemento de esta colección", ctx, p_colInforme, true);
    return false;
}

bool clsFicIMP::booCargarVariables(Lector& p_fichero, std::int64_t p_lngNumVariables, ListaLog& p_colInforme)
{
    const char* const ctx = "booCargarVariables";
    colVariables = std::make_shared<VariablesDocumento>();
    bool ok = true;
    for (std::int64_t i = 1; i <= p_lngNumVariables && ok; ++i) {
        log::AgregarLogInformacion("Carga de la variable " + numero(i) + ".", ctx, p_colInforme);
        std::optional<QLG_FOR_FIC::ValoresRegistro> valores;
        ok = booCargarRegistro(p_fichero, "VR:", valores, p_colInforme) &&
             booCargarVariable(valores->value("VARIABLE"), p_colInforme, false);
    }
    booCargarVariable("VERSION=V0100", p_colInforme, true);
    booCargarVariable("ONLINE=S", p_colInforme, true);
    return ok;
}

bool clsFicIMP::booCargar(const std::string& p_strFichero, clsGesDocXUQ* p_objGesDoc, bool& p_booGuardar,
                          ListaLog& p_colInforme)
{
    const char* const ctx = kPropioCargar;
    p_booGuardar = false;
    LiberarResultados();
    log::AgregarLogInformacion("Carga del fichero " + p_strFichero, ctx, p_colInforme);
    colRegsRIM = std::make_shared<std::vector<std::string>>();
    if (!QLG_FIC::booExisteFichero(p_strFichero)) {
        log::AgregarLogError("No se encuentra '" + p_strFichero + "'.", ctx, p_colInforme, false);
        return false;
    }
    bool fallo = false;
    std::unique_ptr<Lector> fichero;
    const bool sinExcepcion = paso(ctx, p_colInforme, [&] {
        clsXuqMD5 marca;
        bool marcaFallida = false;
        std::string errorMarca;
        if (marca.booDecodificarFichero(p_strFichero)) {
            log::AgregarLogInformacion("MD5 comprobado correctamente.", ctx, p_colInforme);
        } else {
            errorMarca = marca.strError();
            log::AgregarLogError("Error MD5: " + errorMarca, ctx, p_colInforme, false);
            marcaFallida = true;
        }
        fichero = std::make_unique<Lector>(p_strFichero, tamanoFichero(p_strFichero) - clsXuqMD5::kLongitudMarca);
        if (!fichero->abierto()) throw platform::Failure("No se pudo abrir " + p_strFichero, 53);
        log::AgregarLogInformacion("Fichero abierto", ctx, p_colInforme);
        std::optional<QLG_FOR_FIC::ValoresRegistro> def;
        if (!booCargarRegistro(*fichero, "DEF", def, p_colInforme)) {
            fallo = true;
            return;
        }
        const std::string tipo = def->value("TIPO");
        const std::string subtipo = runtime::trimUpper(def->value("SUBTIPO"));
        log::AgregarLogInformacion("Tipo de fichero: " + tipo, ctx, p_colInforme);
        log::AgregarLogInformacion("Subtipo de fichero: " + subtipo, ctx, p_colInforme);
        if (tipo == "IMP" && subtipo == "WMF+RIM") {
            colArchivosWMF = std::make_shared<std::vector<ArchivoWMF>>();
            if (marcaFallida) {
                log::AgregarLogError("Error de comprobación MD5: " + errorMarca, ctx, p_colInforme, false);
                fallo = true;
            } else if (!booCargarFichero_Formato1(p_strFichero, *fichero, p_colInforme)) {
                log::AgregarLogError("Error al cargar Fichero Formato1", ctx, p_colInforme, false);
                fallo = true;
            }
        } else if (tipo == "XML" && subtipo == "XML:RP") {
            p_booGuardar = true;
            // A container that is not the publisher's is refused in this
            // format too: it names the server and the library to fetch.
            if (marcaFallida) {
                log::AgregarLogError("Error de comprobación MD5: " + errorMarca, ctx, p_colInforme, false);
                fallo = true;
            } else if (!booCargarFichero_Formato2(p_strFichero, *fichero, p_objGesDoc, p_colInforme)) {
                log::AgregarLogError("Error al cargar Fichero Formato2", ctx, p_colInforme, false);
                fallo = true;
            }
        } else {
            log::AgregarLogError("Tipo de fichero no tratable.", ctx, p_colInforme, false);
            fallo = true;
        }
    });
    if (fichero && !fichero->cerrado()) fichero->cerrar();
    const bool ok = sinExcepcion && !fallo;
    if (ok) log::AgregarLogInformacion("Carga realizada", ctx, p_colInforme);
    return ok;
}

bool clsFicIMP::booCargarFichero_Formato1(const std::string& p_strFichero, Lector& p_fichero, ListaLog& p_colInforme)
{
    const char* const ctx = "booCargarFichero_Formato1";
    bool fallo = false;
    const bool sinExcepcion = paso(ctx, p_colInforme, [&] {
        std::optional<QLG_FOR_FIC::ValoresRegistro> cf1;
        if (!booCargarRegistro(p_fichero, "CF1", cf1, p_colInforme)) {
            fallo = true;
            return;
        }
        const auto longRim = lngNumeroInicial(cf1->value("LONG_RIM"));
        const auto numWmf = lngNumeroInicial(cf1->value("NUM_WMF"));
        const auto numRim = lngNumeroInicial(cf1->value("NUM_RIM"));
        const auto numVars = lngNumeroInicial(cf1->value("NUM_VARS"));
        if (!longRim || !numWmf || !numRim || !numVars || *numWmf > kMaximoImagenes || *numVars > kMaximoVariables ||
            *numRim > kMaximoRegistrosRIM) {
            log::AgregarLogError("La cabecera del fichero anuncia más de lo admitido.", ctx, p_colInforme, false);
            fallo = true;
            return;
        }
        log::AgregarLogInformacion("Contenido del fichero:", ctx, p_colInforme);
        log::AgregarLogInformacion("- Longitud RIM = " + numero(*longRim), ctx, p_colInforme);
        log::AgregarLogInformacion("- Número   WMF   = " + numero(*numWmf), ctx, p_colInforme);
        log::AgregarLogInformacion("- Número   RIM   = " + numero(*numRim), ctx, p_colInforme);
        log::AgregarLogInformacion("- Número   VAR   = " + numero(*numVars), ctx, p_colInforme);
        for (std::int64_t i = 1; i <= *numWmf; ++i) {
            log::AgregarLogInformacion("Carga de la cabecera " + numero(i), ctx, p_colInforme);
            std::optional<QLG_FOR_FIC::ValoresRegistro> caw;
            if (!booCargarRegistro(p_fichero, "CAW", caw, p_colInforme)) {
                fallo = true;
                return;
            }
            ArchivoWMF entrada;
            entrada.COD_WMF = caw->value("COD_WMF");
            const auto lon = lngNumeroInicial(caw->value("LON_WMF"));
            entrada.LON_WMF = lon ? *lon : 0;
            entrada.valores = std::move(*caw);
            for (const ArchivoWMF& otra : *colArchivosWMF)
                if (runtime::trimUpper(otra.COD_WMF) == runtime::trimUpper(entrada.COD_WMF)) {
                    log::AgregarLogError("Esta clave ya está asociada a un elemento de esta colección", ctx,
                                         p_colInforme, true);
                    fallo = true;
                    return;
                }
            colArchivosWMF->push_back(std::move(entrada));
        }
        if (!booCargarVariables(p_fichero, *numVars, p_colInforme)) {
            log::AgregarLogError("Error añ cargar la variables", ctx, p_colInforme, false);
            fallo = true;
            return;
        }
        std::int64_t posicion = p_fichero.posicion();
        log::AgregarLogInformacion("Posición Inicial metafiles = " + numero(posicion), ctx, p_colInforme);
        p_fichero.cerrar();
        // The parts must lie between the header and the mark.
        std::int64_t partes = *longRim;
        for (const ArchivoWMF& entrada : *colArchivosWMF) partes += entrada.LON_WMF;
        const std::int64_t datos = tamanoFichero(p_strFichero) - clsXuqMD5::kLongitudMarca;
        if (posicion - 1 + partes > datos) {
            log::AgregarLogError("Las longitudes de la cabecera no caben en el fichero.", ctx, p_colInforme, false);
            fallo = true;
            return;
        }
        for (ArchivoWMF& entrada : *colArchivosWMF) {
            const std::string codigo = runtime::trimUpper(entrada.COD_WMF);
            log::AgregarLogInformacion("Extracción del metafile.", ctx, p_colInforme);
            log::AgregarLogInformacion(" - Tamaño: " + numero(entrada.LON_WMF), ctx, p_colInforme);
            log::AgregarLogInformacion(" - Código: " + codigo, ctx, p_colInforme);
            std::string destino;
            if (!QLG_FOR_FIC::booExtraerCadenadeFichero(p_strFichero, posicion, entrada.LON_WMF, destino, true)) {
                QLG_FIC::booBorrarFichero(destino);
                log::AgregarLogError("Error al extraer el metafile.", ctx, p_colInforme, false);
                fallo = true;
                return;
            }
            entrada.ARCHIVO = destino;
            log::AgregarLogInformacion("Metafile extraido: " + destino, ctx, p_colInforme);
            posicion += entrada.LON_WMF;
            log::AgregarLogInformacion("Posición del siguiente metafile " + numero(posicion), ctx, p_colInforme);
        }
        // The records are read straight from the container, a piece at a
        // time: a copy of them in a file of their own cost a write, a read
        // and a delete of the largest part.
        log::AgregarLogInformacion("Carga de los registros RIM desde la posición " + numero(posicion) + ".", ctx,
                                   p_colInforme);
        if (!leerLineas(p_strFichero, posicion, *longRim, kMaximoRegistrosRIM, *colRegsRIM)) {
            log::AgregarLogError("Error al extraer los registros RIM.", ctx, p_colInforme, false);
            fallo = true;
            return;
        }
        if (static_cast<std::int64_t>(colRegsRIM->size()) != *numRim) {
            log::AgregarLogError("El número de registros RIM cargados " + numero(static_cast<std::int64_t>(colRegsRIM->size())) +
                                     " no es el esperado.",
                                 ctx, p_colInforme, false);
            fallo = true;
            return;
        }
        log::AgregarLogInformacion("Carga correcta.", ctx, p_colInforme);
    });
    return sinExcepcion && !fallo;
}

}  // namespace packed
