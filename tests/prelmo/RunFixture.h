// A run of the print module over a data file made in the test: records built
// with the reference formats, a parameter file, recording stand-ins of the
// validator and the filing object, and the findings read back from the log.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "prelmo/Interfaces.h"
#include "prelmo/clsMain.h"
#include "printservices/PrintServiceWindows.h"

#include <gtest/gtest.h>

namespace prelmotest {

struct Hallazgo {
    std::string codigo;
    std::string tipo;
    std::string descripcion;
    long numero = 0;
};

// What the stand-ins saw and what they are told to answer.
struct Guion {
    bool booDeclaranteValido = true;
    bool booLibroValido = true;
    bool booCancelarDestino = false;
    // What the outputs say failed (empty: they succeed).
    std::string strFalloSalidas;
    // Cancels the run after this many records were stored (0: never).
    int intCancelarTrasRegistros = 0;
    // Asked too, when set, whenever the run asks whether it was cancelled.
    std::function<bool()> fnCancelar;
    // The motive booMotivoCalculado answers (empty: it answers False).
    std::string strMotivo = "V";
    // Counterpart identifiers the rules find wrong.
    std::vector<std::string> colNifsErroneos;
    // A grave finding ("618") made by the book rules of every record.
    bool booGravePorLibro = false;
    // A box the book rules show for every record (empty: none), and its style.
    std::string strCajaPorLibro;
    int intEstiloCaja = 64;  // information
    int intSalidas = 0;
    int intInternet = 0;
    std::vector<std::string> colLlamadas;
    // CLAVE_LIBRO of each book record as the rules saw it.
    std::vector<std::string> colClavesLibro;
    // At the outputs: the disk file of the declaration and the label values.
    std::string strDisco;
    std::map<std::string, std::string> colEtiqueta;
};

class Progreso : public printservices::ProgressSink {
public:
    explicit Progreso(Guion& g) : m_g(g) {}
    void strProcesoEnCurso(const std::string& t) override { textos.push_back(t); }
    void strProcesoGeneral(const std::string&) override {}
    void curProgreso(runtime::Currency c) override
    {
        m_cur = c;
        posiciones.emplace_back(textos.size(), c);
    }
    runtime::Currency curProgreso() const override { return m_cur; }
    bool booCancelado() const override;
    std::vector<std::string> textos;
    // Each position of the bar, after how many texts it was told.
    std::vector<std::pair<std::size_t, runtime::Currency>> posiciones;

private:
    Guion& m_g;
    runtime::Currency m_cur;
};

prelmo::Factorias factoriasGrabadoras(Guion& g);

class RunFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // A record of the format with the fields given (name, value); the rest
    // take their defaults.
    std::string registro(const std::string& p_strFormato,
                         const std::vector<std::pair<std::string, std::string>>& p_Campos) const;
    std::string declarante(int p_intRegistros = 0,
                           std::vector<std::pair<std::string, std::string>> p_Campos = {}) const;
    // A book record whose book key in the file is p_chrLibro.
    std::string libro(char p_chrLibro, std::vector<std::pair<std::string, std::string>> p_Campos = {}) const;

    // Runs over the lines (each ended by CR LF) with the parameters of
    // section Parametros given (key, value) besides the files.
    bool ejecutar(const std::vector<std::string>& p_Lineas, const std::map<std::string, std::string>& p_Parametros = {});

    std::vector<std::string> codigos() const;
    const Hallazgo* buscar(const std::string& p_strCodigo) const;

    // The run's work folder, made by the run itself when set (empty: one the
    // fixture makes).
    std::string m_strCarpetaTrabajo;
    // What the runs put behind the driver's seams.
    std::function<prelmo::Factorias(Guion&)> m_Factorias = factoriasGrabadoras;
    // When set, the runs take the reference already loaded.
    std::shared_ptr<const prelmo::ReferenciaCargada> m_Referencia;
    std::unique_ptr<db::Database> m_Dtb;
    formats::clsProcesadorFicheros m_Procesador;
    Guion m_Guion;
    std::vector<Hallazgo> m_Hallazgos;
    std::vector<std::string> m_Progreso;
    std::vector<std::pair<std::size_t, runtime::Currency>> m_Posiciones;
    std::string m_strLog;
};

}  // namespace prelmotest
