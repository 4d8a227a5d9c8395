-- Periods of the letters to the tax office in both languages, as their lists
-- show them: the same periods, and ORDEN numbers, as the letters' definitions.
CREATE TABLE DA_LISTA_PERIODOS (
    TIPO_PERIODO TEXT(10) COLLATE NOCASE NOT NULL,
    VALOR        TEXT(2)  COLLATE NOCASE NOT NULL,
    TXTCAS       TEXT(50) COLLATE NOCASE,
    TXTEUS       TEXT(50) COLLATE NOCASE,
    ORDEN        INTEGER,
    PRIMARY KEY (TIPO_PERIODO, VALOR)
);
