-- The parameters of a print-module run: each one's INI section and key in
-- the parameter file Ostrelo writes, its default ("$(PRINTER)": the default
-- printer), type, mandatory flag, entry control of the parameter dialog
-- (TXT text, SFC file choice, PRI printer list) and order.
CREATE TABLE WV_PARAMETROS (
    NOMBRE                TEXT(30)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    SECCION_INI           TEXT(50)  COLLATE NOCASE NOT NULL,
    ENTRADA_INI           TEXT(50)  COLLATE NOCASE NOT NULL,
    VALOR_DEFECTO         TEXT(255) COLLATE NOCASE,
    OBLIGATORIO           TEXT(1)   COLLATE NOCASE,
    TIPO_DATO             TEXT(3)   COLLATE NOCASE,
    TIPO_CONTROL_PANTALLA TEXT(3)   COLLATE NOCASE,
    SECUENCIA             INTEGER   NOT NULL UNIQUE
);
